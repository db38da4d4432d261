#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(nullptr);
}

MessageButton ScriptedDialogs::show(MessageKind kind, const QString &caption, const QString &text,
                                    const QList<MessageButton> &buttons)
{
    m_messages.append({kind, caption, text, buttons});
    if (kind == MessageKind::Confirmation && m_confirmationAnswer)
        return *m_confirmationAnswer;
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return buttons.value(0, MessageButton::Ok);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const RecordedMessage &m : m_messages)
        result.append(m.text);
    return result;
}
