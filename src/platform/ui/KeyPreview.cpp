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

KeyPreview::Press KeyPreview::Press::of(const QKeyEvent &event)
{
    return {.event = &event,
            .key = event.key(),
            .modifiers = event.modifiers(),
            .text = event.text(),
            .autoRepeat = event.isAutoRepeat(),
            .scanCode = event.nativeScanCode(),
            .timestamp = event.timestamp()};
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
    if (key.key() == m_press.key)
        m_press = {};
    return false;
}

// True when the key goes no further.
bool KeyPreview::preview(QKeyEvent &key, QWidget &receiver)
{
    if (isPassedUp(key, receiver)) {
        m_reached = &receiver;
        return false;
    }
    bool failed = true;
    Guard::run([&] {
        m_handler(key);
        failed = false;
    });
    m_press = Press::of(key);
    m_reached = &receiver;
    if (failed)
        key.accept();
    return failed;
}

// Boxes are windows of their own: keys typed into them are not the window's.
bool KeyPreview::isInWindow(const QWidget &widget) const
{
    return &widget == m_window || m_window->isAncestorOf(&widget);
}

// A press the focused control ignores goes on to its parents: the same event, after a box
// the handler opened may have left no control with the focus. A later press built at the
// same address differs in its time or its key, or first reaches a control that is no
// parent of the one the last press reached, or follows that press's release.
bool KeyPreview::isPassedUp(const QKeyEvent &event, const QWidget &receiver) const
{
    return m_press.event && Press::of(event) == m_press && m_reached
           && receiver.isAncestorOf(m_reached);
}
