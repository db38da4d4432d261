#include "window/GridEditorView.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridInplaceEdit.h"

bool GridEditorView::hasInplaceEditor() const
{
    return m_grid.inplaceEditor() != nullptr;
}

int GridEditorView::inplaceEditorSelectionStart() const
{
    const DataGridInplaceEdit *editor = m_grid.inplaceEditor();
    // A hidden editor opens on the next character with the cell's text selected whole.
    if (editor->isHidden())
        return 0;
    const int start = editor->selectionStart();
    return start < 0 ? editor->cursorPosition() : start;
}
