/*
 * A key press reaches QLineEdit's own handling only through type(), since the override hands it to
 * the grid alone.
 */
#include "platform/ui/DataGridInplaceEdit.h"

#include "platform/ui/DataGrid.h"

DataGridInplaceEdit::DataGridInplaceEdit(DataGrid &grid, QWidget *parent)
    : QLineEdit(parent)
    , m_grid(grid)
{
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
}

void DataGridInplaceEdit::keyPressEvent(QKeyEvent *event)
{
    m_grid.editorKeyPress(*event);
}
