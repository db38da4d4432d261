/*
 * Connects the program to the desktop: it opens files, starts the calculator and looks up system
 * and database folders through the platform classes. LaunchCalculator relies on GetWindowsFolder
 * for the programs to start.
 */
#include "support/ExternalServices.h"

#include "platform/Dialogs.h"
#include "platform/db/AliasFile.h"
#include "platform/os/DesktopCalculator.h"
#include "platform/os/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <exception>

void ShowHelpFile()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    Shell::openFile(programFolder.filePath(QStringLiteral("Zyl.chm")));
}

void LaunchCalculator(const QString &kind)
{
    try {
        if (kind == u"Calculator") {
            // There is no break here, so each listed program is tried, even after one has started.
            for (const QString &program : DesktopCalculator::programs(GetWindowsFolder()))
                Shell::startProgram(program);
        }
        // Classes are tried in list order and the first window found ends the search, so at most
        // one is kept on top.
        for (const QString &windowClass : DesktopCalculator::windowClasses()) {
            if (const auto window = Shell::findTopLevelWindow(windowClass)) {
                Shell::keepOnTop(*window);
                break;
            }
        }
        if (kind == u"EuroCalc")
            Shell::openFile(QDir::current().filePath(QStringLiteral("Calculator.exe")));
    } catch (const std::exception &) {
        Dialogs::error(QStringLiteral("Fout bij uitvoeren"));
    }
}

QString GetWindowsFolder()
{
    return Shell::windowsFolder();
}

QString GetAliasPath(const QString &alias)
{
    // An alias on a database server has no directory.
    const std::optional<AliasInfo> info = AliasFile::find(alias);
    // The driver name is compared without regard to case; another driver gives the empty text,
    // just like an unknown alias.
    const bool local = info
                       && info->driver.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0;
    return local ? info->path : QString();
}
