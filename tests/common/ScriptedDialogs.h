#pragma once

#include "QtPrinters.h"
#include "platform/Dialogs.h"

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

    void answerNext(MessageButton answer) { m_answers.append(answer); }
    // The answer to every confirmation from now on, before any queued answer.
    void answerConfirmations(MessageButton answer) { m_confirmationAnswer = answer; }
    // What was shown, the error reports still waiting for the end of their event included.
    const QList<RecordedMessage> &messages();
    QStringList texts();
    // What was shown so far, without the error reports still waiting.
    const QList<RecordedMessage> &shownSoFar() const { return m_messages; }
    void clear() { m_messages.clear(); }

protected:
    MessageButton present(MessageKind kind, const QString &caption, const QString &text,
                          const QList<MessageButton> &buttons) override;

private:
    QList<MessageButton> m_answers;
    std::optional<MessageButton> m_confirmationAnswer;
    QList<RecordedMessage> m_messages;
};
