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
    if (event->type() == QEvent::KeyPress && m_window && m_window->isVisible()
        && isFirstReceiver(watched)) {
        auto &key = static_cast<QKeyEvent &>(*event);
        Guard::run([&] { m_handler(key); });
    }
    return false;
}

// A key goes to the focused control first and then, when ignored, up to its parents: only
// the first delivery counts.
bool KeyPreview::isFirstReceiver(QObject *watched) const
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *target = focus ? focus : m_window.data();
    return watched == target && (target == m_window || m_window->isAncestorOf(target));
}
