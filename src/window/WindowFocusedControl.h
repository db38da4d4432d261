#pragma once

#include "support/FocusedControl.h"

#include <QWidget>
#include <memory>

// The control that has the focus in a window, as the error handler sees and repairs it:
// the data grid's cell editor, a data edit or a control derived from it, the plain data
// grid, or another control.
class WindowFocusedControl : public FocusedControl
{
public:
    // nullptr when the window is gone or nothing in it has the focus.
    static std::unique_ptr<FocusedControl> of(QWidget *window);

    Kind kind() const override { return m_kind; }
    void clearEditorText() override;
    void clearField() override;
    void setBackgroundColor(QRgb color) override;

private:
    WindowFocusedControl(QWidget &control, Kind kind);
    // For a grid its cell editor, which it may not have created yet; else the control.
    QWidget &painted() const;

    QWidget &m_control;
    Kind m_kind;
};
