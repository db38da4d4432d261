#pragma once

// A data grid as the first-letter filter sees it: it may not have created its in-place cell
// editor yet; once it has, the editor's caret position counts.
class InplaceEditorGrid
{
public:
    virtual ~InplaceEditorGrid() = default;

    virtual bool hasInplaceEditor() const = 0;
    // The start of the cell editor's selection; asked only when the editor exists.
    virtual int inplaceEditorSelectionStart() const = 0;
};
