/*
 * Remembers the last handled press and the widget it reached; an equal press arriving at an
 * ancestor of that widget is the same one travelling up. The stored event pointer is only
 * compared, not followed, as the event may be gone by then.
 */
#include "platform/ui/KeyTravel.h"

#include <QKeyEvent>

KeyTravel::Press KeyTravel::Press::of(const QKeyEvent &event)
{
    return {.event = &event,
            .key = event.key(),
            .modifiers = event.modifiers(),
            .text = event.text(),
            .autoRepeat = event.isAutoRepeat(),
            .scanCode = event.nativeScanCode(),
            .timestamp = event.timestamp()};
}

bool KeyTravel::isPassedUp(const QKeyEvent &event, QWidget &receiver)
{
    const bool passedUp = m_press.event && Press::of(event) == m_press && m_reached
                          && receiver.isAncestorOf(m_reached);
    if (passedUp)
        m_reached = &receiver;
    return passedUp;
}

void KeyTravel::handled(const QKeyEvent &event, QWidget &receiver)
{
    m_press = Press::of(event);
    m_reached = &receiver;
}

void KeyTravel::released(const QKeyEvent &event)
{
    if (event.key() == m_press.key)
        m_press = {};
}
