#pragma once

#include <QRgb>

// The control that has the focus in the gifts window, as the error handler repairs it.
// Each operation may throw.
class FocusedControl
{
public:
    enum class Kind {
        CellEditor, // the data grid's in-place cell editor, class name "TDBGridInplaceEdit"
        DataEdit,   // a data edit or a control derived from it
        DataGrid,   // exactly the plain data grid
        Other,
    };

    virtual ~FocusedControl() = default;

    virtual Kind kind() const = 0;
    // Empties the cell editor: the control itself, or for a grid its cell editor.
    virtual void clearEditorText() = 0;
    // Makes null the field shown: a data edit's field, or for a grid its selected field.
    virtual void clearField() = 0;
    // The background of the control itself, or for a grid of its cell editor.
    virtual void setBackgroundColor(QRgb color) = 0;
};
