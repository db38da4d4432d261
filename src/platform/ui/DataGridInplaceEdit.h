#pragma once

#include <QLineEdit>

class DataGrid;

// The data grid's in-place cell editor. Its keys go through the grid first, as keys typed
// into the grid itself do.
class DataGridInplaceEdit : public QLineEdit
{
    Q_OBJECT
public:
    DataGridInplaceEdit(DataGrid &grid, QWidget *parent);

    // The editor's own handling of a key, after the grid let it through.
    void type(QKeyEvent &event) { QLineEdit::keyPressEvent(&event); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    DataGrid &m_grid;
};
