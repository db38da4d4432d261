/*
 * Sends keyboard, mouse and activation requests by running the xdotool program, and uses Xlib
 * directly for frame geometry and for a second client window. Each xdotool run blocks the calling
 * thread, so a caller on the GUI thread handles the resulting events only after the call returns.
 */
#include "XInput.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

void xdotool(const QStringList &arguments)
{
    // The exit code is dropped, so a failed run shows only in the missing effect.
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

} // namespace

bool XInput::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

void XInput::key(const QString &keys)
{
    // Each name becomes its own argument; a double blank would add an empty one.
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")}
            + keys.split(QLatin1Char(' ')));
}

void XInput::type(const QString &text)
{
    // The text stays one argument, so its blanks are typed too.
    xdotool({QStringLiteral("type"), QStringLiteral("--clearmodifiers"), text});
}

void XInput::activate(unsigned long window)
{
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
}

void XInput::doubleClick(unsigned long window, QPoint place)
{
    // One run does both, so the move is finished before the two clicks. The place is relative to
    // the window's top left corner.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
             QString::number(window), QString::number(place.x()), QString::number(place.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
             QStringLiteral("1")});
}

unsigned long XInput::findWindow(const QString &title)
{
    QProcess search;
    // Escaping and anchoring make the title match literally and as a whole.
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                  QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')});
    if (!search.waitForFinished(20000)) {
        // The killed process is waited for, so that it has ended before its QProcess is destroyed.
        search.kill();
        search.waitForFinished();
        return 0;
    }
    // Takes the first line of the output; no output converts to 0.
    return QString::fromLatin1(search.readAllStandardOutput()).section(u'\n', 0, 0).toULong();
}

QRect XInput::frameGeometry(unsigned long window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes' x and y are relative to the parent, which may be the window manager's frame,
    // so the client corner is translated to the root window.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    // left, right, top, bottom
    long extents[4] = {0, 0, 0, 0};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const Atom frame = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    // Xlib returns 32-bit properties as an array of long, even where long has 64 bits. Without
    // four values the extents stay 0 and the result is the client area.
    if (XGetWindowProperty(display, window, frame, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data)
            == Success
        && data && count == 4)
        std::copy_n(reinterpret_cast<long *>(data), 4, extents);
    if (data)
        XFree(data);
    XCloseDisplay(display);
    // A 320 by 200 client at (100, 120) with extents 1, 1, 20, 1 gives (99, 100), 322 by 221.
    return QRect(int(x - extents[0]), int(y - extents[2]),
                 int(attributes.width + extents[0] + extents[1]),
                 int(attributes.height + extents[2] + extents[3]));
}

OtherProgramWindow::OtherProgramWindow()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    m_display = display;
    const int screen = DefaultScreen(display);
    m_window = XCreateSimpleWindow(display, RootWindow(display, screen), 200, 150, 320, 200, 1,
                                   BlackPixel(display, screen), WhitePixel(display, screen));
    // The closing XSync waits until the server has handled these requests, so other clients can
    // then use the window's id.
    XStoreName(display, m_window, "Ander programma");
    XMapWindow(display, m_window);
    XSync(display, False);
}

OtherProgramWindow::~OtherProgramWindow()
{
    // Without a connection no window was created.
    if (!m_display)
        return;
    auto *display = static_cast<Display *>(m_display);
    XDestroyWindow(display, m_window);
    XCloseDisplay(display);
}
