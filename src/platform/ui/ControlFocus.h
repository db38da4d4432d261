#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

// The focus as the controls of one window see it: it moves only from one control of the
// window to another. The window's activation or deactivation, a popup, a menu or another
// window leave the window's control as it was, the one that gets the focus back.
class ControlFocus
{
public:
    struct Move
    {
        QWidget *from = nullptr; // nullptr: the window had no control with the focus yet
        QWidget *to = nullptr;
    };

    // Follows the focus that `now` has just got; the move it makes among the controls of
    // `window`, if it makes one.
    std::optional<Move> follow(const QWidget *window, QWidget *now);

private:
    QPointer<QWidget> m_control;
};
