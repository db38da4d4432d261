#pragma once

#include "platform/ui/KeyTravel.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

// The window's key preview: while the window is shown, every key press aimed at the window
// or one of its children goes to the window's key handler first and then on to the focused
// control as usual. Only a key whose handler failed goes no further: what the handler
// showed ends it. Menu shortcuts fire as commands and never get here, and keys typed into a
// box the handler opens go to the box.
class KeyPreview : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(QKeyEvent &)>;

    KeyPreview(QWidget &window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool preview(QKeyEvent &key, QWidget &receiver);
    bool isInWindow(const QWidget &widget) const;

    QPointer<QWidget> m_window;
    Handler m_handler;
    KeyTravel m_travel;
};
