#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// An X server of its own (Xvfb) on a display number no one else uses, with a window manager
// (openbox), so windows get frames, places and the focus as on a desktop, and the keys that
// Windows leaves to programs.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // Starts both; the empty text, or what went wrong.
    QString start();
    // ":<number>"
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QProcess m_windowManager;
    QTemporaryDir m_settings;
    QString m_name;
};
