#pragma once

#include <QObject>

class QString;
class QWidget;
class TAdvStatusBar;
class TDataModule1;
class TFrm_Hoofd;

// Makes the gifts window readable by a screen reader: every control gets a Dutch name from
// its caption or the label beside it and, where it helps, a description; the status bars'
// owner-drawn panels say the name and role they show; the grid's cell editor is named after
// the column it edits whenever it gets the focus.
class HoofdAccessibility : public QObject
{
    Q_OBJECT
public:
    HoofdAccessibility(TFrm_Hoofd &form, TDataModule1 &data);

    // Each page's controls, once the page is built.
    void nameSharePage();
    void nameTotalsPage();

private:
    void nameControls();
    void nameStatusBar(TAdvStatusBar *bar, const QString &text);
    void nameCellEditor(QWidget *now);

    TFrm_Hoofd &m_form;
    TDataModule1 &m_data;
};
