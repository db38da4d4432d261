/*
 * Lets windows be shown without a user: the event filter closes certain named windows once they
 * appear, and showUntilClosed runs events until a window is gone.
 */
#include "CloseOnShow.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

bool CloseOnShow::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (event->type() != QEvent::Show || !w || !w->isWindow())
        return false;
    const QString name = w->objectName();
    if (name == QLatin1String("Frm_Hoofd")) {
        controlsSeen = static_cast<int>(w->findChildren<QWidget *>().size());
        sizeSeen = w->size();
    }
    // The zero timer puts the close off until the event loop runs again, after the show event has
    // been handled.
    if (name == QLatin1String("Frm_Hoofd") || name == QLatin1String("Peer")
        || name == QLatin1String("Bare"))
        QTimer::singleShot(0, w, &QWidget::close);
    return false;
}

void CloseOnShow::showUntilClosed(QWidget &window)
{
    QEventLoop loop;
    window.show();
    while (window.isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}
