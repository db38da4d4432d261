/*
 * Wraps the widget that has the focus in a window, with its kind settled once at creation. For a
 * plain data grid, the text and colour operations go to its cell editor, while clearField goes to
 * the selected field. Only a reference is held, so the widget must outlive this object.
 */
#include "window/WindowFocusedControl.h"

#include "platform/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridInplaceEdit.h"

namespace {

FocusedControl::Kind kindOf(const QWidget &control)
{
    // The cell editor and the grid must be of exactly these classes, so a class derived from
    // DataGrid counts as Other; DataEdit includes its derived classes.
    if (control.metaObject() == &DataGridInplaceEdit::staticMetaObject)
        return FocusedControl::Kind::CellEditor;
    if (qobject_cast<const DataEdit *>(&control))
        return FocusedControl::Kind::DataEdit;
    if (control.metaObject() == &DataGrid::staticMetaObject)
        return FocusedControl::Kind::DataGrid;
    return FocusedControl::Kind::Other;
}

} // namespace

std::unique_ptr<FocusedControl> WindowFocusedControl::of(QWidget *window)
{
    QWidget *focus = window ? window->focusWidget() : nullptr;
    if (!focus)
        return nullptr;
    return std::unique_ptr<FocusedControl>(new WindowFocusedControl(*focus, kindOf(*focus)));
}

WindowFocusedControl::WindowFocusedControl(QWidget &control, Kind kind)
    : m_control(control)
    , m_kind(kind)
{
}

QWidget &WindowFocusedControl::painted() const
{
    if (m_kind != Kind::DataGrid)
        return m_control;
    DataGridInplaceEdit *editor = static_cast<DataGrid &>(m_control).inplaceEditor();
    if (!editor)
        throw Exception(QStringLiteral("Het raster heeft geen celeditor"));
    return *editor;
}

void WindowFocusedControl::clearEditorText()
{
    // An editor that is no QLineEdit is left as it is, without an error.
    if (auto *edit = qobject_cast<QLineEdit *>(&painted()))
        edit->clear();
}

void WindowFocusedControl::clearField()
{
    Field *field = nullptr;
    if (m_kind == Kind::DataGrid)
        field = static_cast<DataGrid &>(m_control).selectedField();
    else if (auto *edit = qobject_cast<DataEdit *>(&m_control))
        field = edit->field();
    // Reached by a grid without a selected field, a data edit without a field and any other
    // control.
    if (!field)
        throw Exception(QStringLiteral("Geen veld om te wissen"));
    field->clear();
}

void WindowFocusedControl::setBackgroundColor(QRgb color)
{
    QWidget &target = painted();
    QPalette palette = target.palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(color));
    target.setPalette(palette);
}
