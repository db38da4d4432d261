#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class PrintProgress;
class QPrinter;
class StatementImport;
struct PrintRequest;
class TDataModule1;
class TFrm_Hoofd;
struct GiftList;

// "Afdrukken...", "Opslaan als PDF..." and "Exporteren naar CSV..." at the end of the
// "Aangifte" menu, above "Afsluiten", and above them "Importeren uit bankafschrift...". Each first stores pending edits as a page change does;
// the list then comes from the stored lines, and nothing in the database changes.
class GiftListCommands : public QObject
{
    Q_OBJECT
public:
    GiftListCommands(TFrm_Hoofd &form, TDataModule1 &data);

    QAction *Importeren1 = nullptr;
    QAction *Afdrukken1 = nullptr;
    QAction *OpslaanAlsPdf1 = nullptr;
    QAction *ExporterenNaarCsv1 = nullptr;

    // The person's answers: a file to save to (empty: cancelled) and a printer (false:
    // cancelled). Qt's file dialog unless replaced; Qt's print dialog while empty.
    std::function<QString(const QString &caption, const QString &proposed, const QString &filter,
                          const QString &suffix)>
        chooseFile;
    std::function<bool(QPrinter &printer)> choosePrinter;
    // Whether the system has a printer installed; Qt's list of printers while empty.
    std::function<bool()> printerInstalled;

    void Afdrukken1Click();
    void OpslaanAlsPdf1Click();
    void ExporterenNaarCsv1Click();

    // In the user's documents folder, named after the list's title.
    static QString proposedPath(const GiftList &list, const QString &suffix);

private:
    void addActions();
    // Stores pending edits first; nothing when that stopped.
    std::optional<GiftList> takeList();
    void save(const QString &caption, const QString &filter, const QString &suffix,
              const std::function<QString(const GiftList &, const QString &)> &write);
    PrintRequest printRequest(std::optional<GiftList> &list);
    PrintProgress printProgress();
    QString askFile(const QString &caption, const QString &proposed, const QString &filter,
                    const QString &suffix);

    TFrm_Hoofd &m_form;
    TDataModule1 &m_data;
    StatementImport *m_import = nullptr;
};
