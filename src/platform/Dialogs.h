#pragma once

#include <QList>
#include <QString>

enum class MessageKind { Warning, Error, Information, Confirmation };
enum class MessageButton { Ok, Cancel, Yes, No };

// The one way the module shows a message box. The entry installs real message boxes for a
// call; tests install a scripted service that records every message and gives the answers
// they set.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows a message box, after the error reports of the guard still waiting.
    MessageButton show(MessageKind kind, const QString &caption, const QString &text,
                       const QList<MessageButton> &buttons);

    // The installed service; with none installed a box cannot be shown, an error.
    static Dialogs &instance();
    // Installs a service (not owned); nullptr removes it.
    static void install(Dialogs *dialogs);

    // A report of the error type: caption "Error", one OK button.
    static void error(const QString &text);
    // A report of the warning type: caption "Warning", one OK button.
    static void warning(const QString &text);
    // A confirmation with OK and Cancel under the caption "Confirm"; true for OK.
    static bool confirm(const QString &text);

protected:
    virtual MessageButton present(MessageKind kind, const QString &caption, const QString &text,
                                  const QList<MessageButton> &buttons)
        = 0;
};
