/*
 * Routes each message box of the module through one installed service. The static helpers choose
 * kind, caption and buttons, and show then calls the service's own present.
 */
#include "platform/Dialogs.h"

#include "platform/Exception.h"
#include "platform/Guard.h"

namespace {
// Not owned: an installed service must outlive its use here or be removed with a null install.
Dialogs *installed = nullptr;
}

Dialogs &Dialogs::instance()
{
    if (!installed)
        throw Exception(QStringLiteral("Geen berichtvensters ingesteld"));
    return *installed;
}

void Dialogs::install(Dialogs *dialogs)
{
    installed = dialogs;
}

MessageButton Dialogs::show(MessageKind kind, const QString &caption, const QString &text,
                            const QList<MessageButton> &buttons)
{
    // Runs before present, so reports still waiting come ahead of this box.
    Guard::deliverReports();
    return present(kind, caption, text, buttons);
}

void Dialogs::error(const QString &text)
{
    instance().show(MessageKind::Error, QStringLiteral("Error"), text, {MessageButton::Ok});
}

void Dialogs::warning(const QString &text)
{
    instance().show(MessageKind::Warning, QStringLiteral("Warning"), text, {MessageButton::Ok});
}

// Any answer other than Ok counts as no.
bool Dialogs::confirm(const QString &text)
{
    return instance().show(MessageKind::Confirmation, QStringLiteral("Confirm"), text,
                           {MessageButton::Ok, MessageButton::Cancel})
           == MessageButton::Ok;
}
