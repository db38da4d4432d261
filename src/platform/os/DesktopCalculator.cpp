/*
 * Lists calculator programs and window classes per platform. Windows gets fixed answers, without a
 * look at the disk; elsewhere both functions walk the same candidate list.
 */
#include "platform/os/DesktopCalculator.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace DesktopCalculator {

#ifdef Q_OS_WIN

QStringList programs(const QString &windowsFolder)
{
    return {windowsFolder + QStringLiteral("\\Calc.exe"),
            windowsFolder + QStringLiteral("\\System32\\Calc.exe")};
}

QStringList windowClasses()
{
    return {QStringLiteral("SciCalc")};
}

#else

namespace {

QStringList candidates()
{
    QString list = qEnvironmentVariable("ZYL_CALCULATORS");
    // Unset and empty both give the default list, but ":" alone gives no candidates.
    if (list.isEmpty())
        list = QStringLiteral("gnome-calculator:kcalc:galculator:xcalc");
    return list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString found(const QString &candidate)
{
    if (!candidate.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(candidate);
    const QFileInfo file(candidate);
    // An empty text means not found, as it does from findExecutable.
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

} // namespace

QStringList programs(const QString &)
{
    for (const QString &candidate : candidates()) {
        if (const QString program = found(candidate); !program.isEmpty())
            return {program};
    }
    return {};
}

QStringList windowClasses()
{
    QStringList classes;
    // Covers candidates that are not installed too; "/opt/bin/kcalc" gives "kcalc".
    for (const QString &candidate : candidates())
        classes.append(QFileInfo(candidate).fileName());
    return classes;
}

#endif

} // namespace DesktopCalculator
