#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QKeyEvent;

// Tells a key press's first delivery from its travel up: a press the focused control ignores
// goes on to its parents as the same event, after a box the first delivery's handler opened
// may have left no control with the focus. A later press built at the same address differs
// in its time or its key, or first reaches a control that is no parent of the one the last
// press reached, or follows that press's release.
class KeyTravel
{
public:
    // True when the press is the last one handled, passed up to a parent of where it was.
    bool isPassedUp(const QKeyEvent &event, QWidget &receiver);
    // The press was handled at its first delivery, to the receiver.
    void handled(const QKeyEvent &event, QWidget &receiver);
    void released(const QKeyEvent &event);

private:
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

    Press m_press;
    // The control the press last reached on its way up.
    QPointer<QWidget> m_reached;
};
