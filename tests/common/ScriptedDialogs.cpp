/*
 * Stands in for the dialogs during its lifetime: it records each message and returns a scripted
 * answer.
 */
#include "ScriptedDialogs.h"

#include "platform/Guard.h"

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(nullptr);
}

MessageButton ScriptedDialogs::present(MessageKind kind, const QString &caption,
                                       const QString &text, const QList<MessageButton> &buttons)
{
    m_messages.append({kind, caption, text, buttons});
    // A set confirmation answer goes first and uses up nothing from the queue. With neither, the
    // first button is the answer, or Ok without buttons.
    if (kind == MessageKind::Confirmation && m_confirmationAnswer)
        return *m_confirmationAnswer;
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return buttons.value(0, MessageButton::Ok);
}

const QList<RecordedMessage> &ScriptedDialogs::messages()
{
    Guard::deliverReports();
    return m_messages;
}

QStringList ScriptedDialogs::texts()
{
    QStringList result;
    for (const RecordedMessage &m : messages())
        result.append(m.text);
    return result;
}
