#include "platform/os/Shell.h"

#include <QProcess>

namespace Shell {

bool openFile(const QString &file)
{
    QString opener = qEnvironmentVariable("ZYL_OPENER");
    if (opener.isEmpty())
        opener = QStringLiteral("xdg-open");
    // The file goes as an argument, never through a shell.
    return QProcess::startDetached(opener, {file});
}

bool startProgram(const QString &program)
{
    return QProcess::startDetached(program, {});
}

QString windowsFolder()
{
    return QString();
}

} // namespace Shell
