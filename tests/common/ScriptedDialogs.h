#pragma once

#include "QtPrinters.h"
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>
#include <optional>

struct RecordedMessage
{
    MessageKind kind;
    QString caption;
    QString text;
    QList<MessageButton> buttons;
};

// Answers message boxes for a test: records each one and gives the queued answers, then OK.
// Installs itself for its lifetime.
class ScriptedDialogs : public Dialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    MessageButton show(MessageKind kind, const QString &caption, const QString &text,
                       const QList<MessageButton> &buttons) override;

    void answerNext(MessageButton answer) { m_answers.append(answer); }
    // The answer to every confirmation from now on, before any queued answer.
    void answerConfirmations(MessageButton answer) { m_confirmationAnswer = answer; }
    const QList<RecordedMessage> &messages() const { return m_messages; }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

private:
    QList<MessageButton> m_answers;
    std::optional<MessageButton> m_confirmationAnswer;
    QList<RecordedMessage> m_messages;
};
