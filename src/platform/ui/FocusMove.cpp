#include "platform/ui/FocusMove.h"

#include "platform/Guard.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

bool isTabStop(const QWidget &w, const QWidget &window)
{
    return (w.focusPolicy() & Qt::TabFocus) && w.isEnabled() && w.window() == &window
           && w.isVisibleTo(&window);
}

// The control that the focus belongs to: the focused widget, or its nearest ancestor that is
// a tab stop (a grid's cell editor belongs to its grid).
QWidget *focusedControl(QWidget &window)
{
    QWidget *w = QApplication::focusWidget();
    if (!w || w->window() != &window)
        return nullptr;
    for (QWidget *p = w; p && p != &window; p = p->parentWidget())
        if (isTabStop(*p, window))
            return p;
    return w;
}

} // namespace

void FocusMove::queueNext(QWidget &window)
{
    queue(window, true);
}

void FocusMove::queuePrevious(QWidget &window)
{
    queue(window, false);
}

void FocusMove::queue(QWidget &window, bool next)
{
    QPointer<QWidget> target(&window);
    // The move belongs to the control it was asked from: keys handled in the same batch may
    // have moved the focus on before it runs (a page change puts it on the page control).
    QPointer<QWidget> from(focusedControl(window));
    QMetaObject::invokeMethod(
        &window,
        [target, from, next] {
            Guard::run([&] {
                if (target && from && focusedControl(*target) == from)
                    move(*target, next);
            });
        },
        Qt::QueuedConnection);
}

void FocusMove::move(QWidget &window, bool next)
{
    QWidget *start = focusedControl(window);
    if (!start)
        return;
    QWidget *w = start;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != start && !isTabStop(*w, window));
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    w->setFocus(reason);
}
