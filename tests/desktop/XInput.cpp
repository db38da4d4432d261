#include "XInput.h"

#include <QProcess>
#include <QStandardPaths>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

void xdotool(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

} // namespace

bool XInput::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

void XInput::key(const QString &keys)
{
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")}
            + keys.split(QLatin1Char(' ')));
}

void XInput::type(const QString &text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--clearmodifiers"), text});
}

void XInput::activate(unsigned long window)
{
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
             QString::number(window)});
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
    XStoreName(display, m_window, "Ander programma");
    XMapWindow(display, m_window);
    XSync(display, False);
}

OtherProgramWindow::~OtherProgramWindow()
{
    if (!m_display)
        return;
    auto *display = static_cast<Display *>(m_display);
    XDestroyWindow(display, m_window);
    XCloseDisplay(display);
}
