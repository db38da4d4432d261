/*
 * Talks to the workstation program over its standard input and output, one command a line. queue
 * writes a command and remembers it; answer reads up to the line with a single "." and takes the
 * oldest remembered command, which it needs only to name it in a failure. Each queue therefore
 * needs one answer, in the same order.
 */
#include "WorkstationProcess.h"

#include <gtest/gtest.h>

namespace {

// Only a safety net against a program that hangs: every command answers at once.
constexpr int answerLimitMs = 30000;

} // namespace

WorkstationProcess::WorkstationProcess()
{
    m_process.start(QStringLiteral(WORKSTATION_PROGRAM), {});
    EXPECT_TRUE(m_process.waitForStarted()) << m_process.errorString().toStdString();
}

WorkstationProcess::~WorkstationProcess()
{
    // The end of its input ends the program's read loop, so it normally exits by itself.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(answerLimitMs))
        m_process.kill();
    m_process.waitForFinished();
}

QStringList WorkstationProcess::send(const QString &command)
{
    queue(command);
    return answer();
}

void WorkstationProcess::queue(const QString &command)
{
    m_process.write(command.toUtf8() + '\n');
    m_queued.append(command);
}

QStringList WorkstationProcess::answer()
{
    const QString command = m_queued.isEmpty() ? QString() : m_queued.takeFirst();
    QStringList lines;
    while (true) {
        while (!m_process.canReadLine()) {
            // The limit starts again whenever output arrives.
            if (!m_process.waitForReadyRead(answerLimitMs)) {
                ADD_FAILURE() << "no answer to \"" << command.toStdString()
                              << "\": " << errors().toStdString();
                return lines;
            }
        }
        const QString line = QString::fromUtf8(m_process.readLine()).chopped(1);
        if (line == QLatin1String("."))
            return lines;
        lines.append(line);
    }
}

QByteArray WorkstationProcess::errors()
{
    return m_process.readAllStandardError();
}
