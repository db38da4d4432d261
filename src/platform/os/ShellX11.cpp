// Xlib comes after every Qt header: its macros (None, Bool, Status) clash with Qt names.
#include "platform/os/Shell.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>

namespace {

// Closes the connection on each way out of a function, early returns included.
struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A window without the class hint does not match. Xlib allocates both strings, so they are freed
// here once compared.
bool hasClass(Display *display, Window window, const QString &className)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool matches
        = QString::fromLocal8Bit(hint.res_name).compare(className, Qt::CaseInsensitive) == 0
          || QString::fromLocal8Bit(hint.res_class).compare(className, Qt::CaseInsensitive) == 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return matches;
}

} // namespace

namespace Shell {

std::optional<WindowId> findTopLevelWindow(const QString &className)
{
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return std::nullopt;
    // The window manager's list of managed top-level windows.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    const Atom clientList = XInternAtom(display.get(), "_NET_CLIENT_LIST", False);
    // The length counts 32-bit units, so up to 1048576 window ids are read in one request.
    if (XGetWindowProperty(display.get(), DefaultRootWindow(display.get()), clientList, 0, 1L << 20,
                           False, XA_WINDOW, &type, &format, &count, &remaining, &data)
            != Success
        || !data)
        return std::nullopt;
    std::optional<WindowId> found;
    // Xlib hands out format 32 items as longs, eight bytes each on 64-bit Unix systems, which is
    // the size of Window. With another format the cast would not hold, so the loop checks it.
    const auto *windows = reinterpret_cast<const Window *>(data);
    for (unsigned long i = 0; i < count && !found && format == 32; ++i) {
        if (hasClass(display.get(), windows[i], className))
            found = windows[i];
    }
    XFree(data);
    return found;
}

void keepOnTop(WindowId window)
{
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return;
    // Ask the window manager to add the "above" state, as a normal application does.
    XEvent event{};
    event.xclient.type = ClientMessage;
    // Names the window to change; the event itself goes to the root window, where the window
    // manager listens.
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // add
    event.xclient.data.l[1] = static_cast<long>(
        XInternAtom(display.get(), "_NET_WM_STATE_ABOVE", False));
    // Marks the request as coming from an application; l[2] stays zero, as there is no second
    // state to change.
    event.xclient.data.l[3] = 1;
    XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // XSendEvent only queues the event; this sends it.
    XFlush(display.get());
}

} // namespace Shell
