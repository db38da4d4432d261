#include "VirtualDisplay.h"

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
    m_windowManager.start(QStringLiteral("openbox"), {});
    if (!m_windowManager.waitForStarted(5000))
        return QStringLiteral("openbox did not start");
    QThread::msleep(1000); // until it manages the windows that come
    return {};
}
