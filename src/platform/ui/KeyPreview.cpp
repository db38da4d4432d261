/*
 * Watches the events of the whole application and shows each key press to the window's handler
 * once, before the widget it is aimed at gets it. KeyTravel tells a new press from one that a
 * child ignored and Qt now offers to its parents, so the handler does not run again on the way up.
 */
#include "platform/ui/KeyPreview.h"

#include "platform/Guard.h"

#include <QApplication>
#include <QKeyEvent>

KeyPreview::KeyPreview(QWidget &window, Handler handler)
    : QObject(&window)
    , m_window(&window)
    , m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType()
        || !m_window || !m_window->isVisible())
        return false;
    auto &widget = static_cast<QWidget &>(*watched);
    if (!isInWindow(widget))
        return false;
    auto &key = static_cast<QKeyEvent &>(*event);
    if (type == QEvent::KeyPress)
        return preview(key, widget);
    m_travel.released(key);
    return false;
}

// True when the key goes no further.
bool KeyPreview::preview(QKeyEvent &key, QWidget &receiver)
{
    if (m_travel.isPassedUp(key, receiver))
        return false;
    // Stays true unless the lambda reaches its last line, so a handler that ends in an exception
    // counts as failed.
    bool failed = true;
    Guard::run([&] {
        m_handler(key);
        failed = false;
    });
    m_travel.handled(key, receiver);
    if (failed)
        key.accept();
    return failed;
}

// Boxes are windows of their own: keys typed into them are not the window's.
bool KeyPreview::isInWindow(const QWidget &widget) const
{
    return &widget == m_window || m_window->isAncestorOf(&widget);
}
