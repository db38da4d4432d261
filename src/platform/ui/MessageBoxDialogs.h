#pragma once

#include "platform/Dialogs.h"

// Dialogs shown as real modal QMessageBoxes, with the system's button texts.
class MessageBoxDialogs : public Dialogs
{
protected:
    MessageButton present(MessageKind kind, const QString &caption, const QString &text,
                          const QList<MessageButton> &buttons) override;
};
