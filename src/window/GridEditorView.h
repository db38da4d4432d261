#pragma once

#include "support/InplaceEditorGrid.h"

class DataGrid;

// A data grid's cell editor as the key filters see it: whether it exists and where the
// next typed character goes: its selection start, or its caret without a selection.
class GridEditorView : public InplaceEditorGrid
{
public:
    explicit GridEditorView(const DataGrid &grid)
        : m_grid(grid)
    {
    }

    bool hasInplaceEditor() const override;
    int inplaceEditorSelectionStart() const override;

private:
    const DataGrid &m_grid;
};
