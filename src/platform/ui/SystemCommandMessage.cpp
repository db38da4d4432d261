/*
 * Tests a native event for a system command that moves the window or opens its menu, or for Space
 * pressed with Alt as the only modifier.
 */
#include "platform/ui/SystemCommandMessage.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {

bool isUp(int virtualKey)
{
    // GetKeyState sets the high bit of its signed result while a key is down, so a negative value
    // means held.
    return GetKeyState(virtualKey) >= 0;
}

// Qt opens the system menu on Space with Alt alone.
bool isSystemMenuKey(const MSG &msg)
{
    return msg.message == WM_SYSKEYDOWN && msg.wParam == VK_SPACE
           && (HIWORD(msg.lParam) & KF_ALTDOWN) && isUp(VK_SHIFT) && isUp(VK_CONTROL)
           && isUp(VK_LWIN) && isUp(VK_RWIN);
}

bool isMoveOrMenuCommand(const MSG &msg)
{
    if (msg.message != WM_SYSCOMMAND)
        return false;
    // The low four bits are the system's own.
    switch (msg.wParam & 0xFFF0) {
    case SC_MOVE:
    case SC_KEYMENU:
    case SC_MOUSEMENU:
        return true;
    default:
        return false;
    }
}

} // namespace
#endif

bool SystemCommandMessage::startsMoveOrMenu(const QByteArray &eventType, const void *message)
{
#ifdef Q_OS_WIN
    // Only with this event type does the pointer lead to an MSG, so the test must precede the
    // cast.
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG &msg = *static_cast<const MSG *>(message);
    return isMoveOrMenuCommand(msg) || isSystemMenuKey(msg);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}
