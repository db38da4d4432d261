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
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if (key.isAutoRepeat() || !isForWindow(watched, type))
        return false;
    bool access = false;
    if (type == QEvent::KeyPress) {
        const bool noOtherModifier = (key.modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        m_altAlone = key.key() == Qt::Key_Alt && noOtherModifier;
        access = key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier;
    } else {
        access = key.key() == Qt::Key_Alt && m_altAlone;
        m_altAlone = false;
    }
    if (access)
        Guard::run(m_handler);
    return false;
}

// A key press counts once, at its first delivery: to the window's focused control, else to
// the window. The release of Alt may find the focus on the menu bar already, which took it
// on the release before.
bool MenuBarKeys::isForWindow(QObject *watched, QEvent::Type type) const
{
    if (!m_window || !m_window->isVisible() || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const bool inWindow = widget == m_window || m_window->isAncestorOf(widget);
    if (type == QEvent::KeyRelease)
        return inWindow;
    QWidget *focus = QApplication::focusWidget();
    return inWindow && widget == (focus ? focus : m_window.data());
}
