#include "window/MenuBarKeys.h"

#include "platform/Guard.h"

#include <QApplication>
#include <QKeyEvent>

MenuBarKeys::MenuBarKeys(QWidget &window, Handler handler)
    : QObject(&window)
    , m_window(&window)
    , m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

MenuBarKeys::~MenuBarKeys()
{
    qApp->removeEventFilter(this);
}

bool MenuBarKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !isInWindow(watched))
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    auto &widget = static_cast<QWidget &>(*watched);
    if (type == QEvent::KeyRelease)
        m_travel.released(key);
    if (key.isAutoRepeat() || (type == QEvent::KeyPress && m_travel.isPassedUp(key, widget)))
        return false;
    bool access = false;
    if (type == QEvent::KeyPress) {
        const bool noOtherModifier = (key.modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        m_altAlone = key.key() == Qt::Key_Alt && noOtherModifier;
        access = key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier;
        m_travel.handled(key, widget);
    } else {
        // The release of Alt may find the focus on the menu bar already, which took it on the
        // release before.
        access = key.key() == Qt::Key_Alt && m_altAlone;
        m_altAlone = false;
    }
    if (access)
        Guard::run(m_handler);
    return false;
}

// Boxes are windows of their own: keys typed into them are not the window's.
bool MenuBarKeys::isInWindow(QObject *watched) const
{
    if (!m_window || !m_window->isVisible() || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    return widget == m_window || m_window->isAncestorOf(widget);
}
