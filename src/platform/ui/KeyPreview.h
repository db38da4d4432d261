#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

// The window's key preview: while the window is shown, every key press aimed at the window
// or one of its children goes to the window's key handler first and then on to the focused
// control as usual. It never swallows a key. Menu shortcuts fire as commands and never get
// here.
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
    bool isFirstReceiver(QObject *watched) const;

    QPointer<QWidget> m_window;
    Handler m_handler;
};
