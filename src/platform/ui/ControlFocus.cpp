/*
 * Remembers the window's last focused control and turns the focus on a different one, menus
 * excluded, into a move from old to new.
 */
#include "platform/ui/ControlFocus.h"

#include <QMenu>
#include <QMenuBar>

std::optional<ControlFocus::Move> ControlFocus::follow(const QWidget *window, QWidget *now)
{
    const bool control = now && window && now->window() == window && !qobject_cast<QMenuBar *>(now)
                         && !qobject_cast<QMenu *>(now);
    if (!control || now == m_control)
        return std::nullopt;
    const Move move{m_control.data(), now};
    m_control = now;
    return move;
}
