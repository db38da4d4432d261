#pragma once

#include <QByteArray>

// The native messages with which Windows starts moving a window or opens its system menu,
// seen before the system acts on them: the system commands (from the title bar, the system
// menu or another program) and Alt+Space, for which Qt opens the system menu itself without
// a system command. Elsewhere the window manager owns both and tells the window nothing.
class SystemCommandMessage
{
public:
    static bool startsMoveOrMenu(const QByteArray &eventType, const void *message);
};
