#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// An application-wide filter that closes the gifts window, the peer window and the bare window
// as soon as each is shown, as a click on its close box does; it notes what the gifts window
// held when it showed.
class CloseOnShow : public QObject
{
public:
    int controlsSeen = 0;
    QSize sizeSeen;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Shows a window and runs its events until it is closed.
    static void showUntilClosed(QWidget &window);
};
