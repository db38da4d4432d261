#pragma once

#include <QObject>

class QWidget;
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

private:
    void nameControls();
    void nameStatusBars();
    void nameCellEditor(QWidget *now);

    TFrm_Hoofd &m_form;
    TDataModule1 &m_data;
};
