#pragma once

#include <QtGlobal>

// The host's window, known by its native window id. A window of this process is hidden and
// restored through Qt; another process's window through the native window system.
class HostWindow
{
public:
    static void hide(quintptr handle);
    // Shows the window again in its restored (normal) state.
    static void showRestored(quintptr handle);
};
