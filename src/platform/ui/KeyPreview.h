#pragma once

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
    // What tells one press from a later one that Qt builds at the same address.
    struct Press
    {
        const QKeyEvent *event = nullptr;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat = false;
        quint32 scanCode = 0;
        quint64 timestamp = 0;

        static Press of(const QKeyEvent &event);
        bool operator==(const Press &) const = default;
    };

    bool preview(QKeyEvent &key, QWidget &receiver);
    bool isInWindow(const QWidget &widget) const;
    bool isPassedUp(const QKeyEvent &event, const QWidget &receiver) const;

    QPointer<QWidget> m_window;
    Handler m_handler;
    // The press last handled and the control it last reached on its way up.
    Press m_press;
    QPointer<QWidget> m_reached;
};
