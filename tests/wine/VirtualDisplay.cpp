#include "VirtualDisplay.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace {

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Openbox's own settings without its Alt+Space, which on Windows opens the program's system
// menu; none when they are not where Debian puts them.
QStringList windowManagerArguments(const QString &folder)
{
    QFile installed(QStringLiteral("/etc/xdg/openbox/rc.xml"));
    if (!installed.open(QIODevice::ReadOnly))
        return {};
    QString settings = QString::fromUtf8(installed.readAll());
    settings.remove(QRegularExpression(QStringLiteral("<keybind key=\"A-space\">.*?</keybind>"),
                                       QRegularExpression::DotMatchesEverythingOption));
    QFile own(folder + QStringLiteral("/rc.xml"));
    if (!own.open(QIODevice::WriteOnly) || own.write(settings.toUtf8()) < 0)
        return {};
    return {QStringLiteral("--config-file"), own.fileName()};
}

} // namespace

VirtualDisplay::~VirtualDisplay()
{
    stop(m_windowManager);
    stop(m_server);
}

QString VirtualDisplay::start()
{
    // Xvfb takes a free display number itself and writes it to the descriptor given.
    m_server.setStandardErrorFile(QProcess::nullDevice()); // its notes on numbers taken
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    m_server.waitForStarted(5000);
    while (m_server.state() == QProcess::Running && !m_server.canReadLine())
        m_server.waitForReadyRead(10000);
    const QByteArray number = m_server.readLine().trimmed();
    if (number.isEmpty())
        return QStringLiteral("Xvfb did not start");
    m_name = QLatin1Char(':') + QString::fromLatin1(number);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(QStringLiteral("openbox"), windowManagerArguments(m_settings.path()));
    if (!m_windowManager.waitForStarted(5000))
        return QStringLiteral("openbox did not start");
    QThread::msleep(1000); // until it manages the windows that come
    return {};
}
