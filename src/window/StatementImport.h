#pragma once

#include <QObject>
#include <QString>
#include <functional>

class TDataModule1;
class TFrm_Hoofd;

// "Importeren uit bankafschrift...": a statement file read, its transactions of the tax
// year shown in the preview, and the rows ticked there stored as gift lines.
class StatementImport : public QObject
{
    Q_OBJECT
public:
    StatementImport(TFrm_Hoofd &form, TDataModule1 &data);

    // The person's choice of a file (empty: cancelled); Qt's file dialog unless replaced.
    std::function<QString()> chooseStatement;

    void run();

private:
    QString askStatement();
    void importFile(const QString &path);

    TFrm_Hoofd &m_form;
    TDataModule1 &m_data;
};
