/*
 * Builds a throwaway wine environment for tests and runs programs in it. The constructor only
 * prepares the environment variables that the wine processes share. boot() must come next, since
 * it creates the prefix on disk and fills the host folder that compilePascal() writes to and
 * start() uses as working directory. Steps that can fail return an empty string on success and the
 * reason otherwise, except importRegistry(), which returns a bool. The destructor stops the wine
 * server before the temporary folder goes away.
 */
#include "WinePrefix.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Copies files by their path relative to the source, so from/a/b.dll becomes to/a/b.dll. Empty
// folders are not recreated, and the first failed copy stops the loop with earlier files left in
// place.
bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy refuses to overwrite, so an existing target has to go first.
        QFile::remove(target);
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

} // namespace

QString WinePrefix::windowsBin()
{
    const QString build = qEnvironmentVariable("BUILD_WIN32_DIR",
                                               QStringLiteral(GIFTEN_SOURCE_DIR "/build-win32"));
    return QDir(build).filePath(QStringLiteral("bin"));
}

QString WinePrefix::toolchain()
{
    QProcess find;
    find.start(QStringLiteral("bash"),
               {QStringLiteral(GIFTEN_SOURCE_DIR "/scripts/win32-toolchain.sh")});
    find.waitForFinished(10000);
    return find.exitCode() == 0 ? QString::fromLocal8Bit(find.readAllStandardOutput()).trimmed()
                                : QString();
}

QString WinePrefix::missing()
{
    // An empty path covers both a script that exits with an error and one that prints nothing.
    if (toolchain().isEmpty())
        return QStringLiteral("no Windows toolchain folder (GIFTEN_WIN32_TOOLCHAIN)");
    if (!QFileInfo::exists(QDir(windowsBin()).filePath(QStringLiteral("Giften.dll"))))
        return QStringLiteral("no Windows build in %1 (make windows)").arg(windowsBin());
    for (const char *tool : {"wine", "wineserver", "Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
    return {};
}

WinePrefix::WinePrefix(const QString &display)
    : m_env(QProcessEnvironment::systemEnvironment())
{
    m_env.insert(QStringLiteral("WINEPREFIX"), m_dir.path());
    // Wine fixes the architecture when it creates a prefix, so this must be set before the first
    // wine call in boot().
    m_env.insert(QStringLiteral("WINEARCH"), QStringLiteral("win32"));
    m_env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // No offer to install .NET or the HTML engine while the prefix is made.
    m_env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    m_env.insert(QStringLiteral("DISPLAY"), display);
}

WinePrefix::~WinePrefix()
{
    // Ends this prefix's server and every program still running in it, and nothing else.
    QProcess server;
    // WINEPREFIX in this environment is what limits -k to this prefix's server. The body runs
    // before m_dir is destroyed, so the server is told to stop while its folder still exists.
    server.setProcessEnvironment(m_env);
    server.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
    server.waitForFinished(10000);
}

QString WinePrefix::boot()
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    if (!runWine({QStringLiteral("wineboot"), QStringLiteral("-i")}, 120000))
        return QStringLiteral("wineboot failed");
    QProcess server;
    server.setProcessEnvironment(m_env);
    // With -w, wineserver waits for this prefix's running server to end, giving it time to write
    // out the new prefix before the user folder is looked up.
    server.start(QStringLiteral("wineserver"), {QStringLiteral("-w")});
    server.waitForFinished(60000);
    if (localAppData().isEmpty())
        return QStringLiteral("the prefix has no user folder");
    if (!copyFolder(windowsBin(), hostFolder()))
        return QStringLiteral("could not copy %1").arg(windowsBin());
    return {};
}

QString WinePrefix::driveC() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("drive_c"));
}

QString WinePrefix::hostFolder() const
{
    return QDir(driveC()).filePath(QStringLiteral("Host"));
}

QString WinePrefix::localAppData() const
{
    const QDir users(QDir(driveC()).filePath(QStringLiteral("users")));
    // The user folder is found by listing, so no user name is assumed. The returned path is built
    // without checking that AppData/Local exists.
    for (const QString &user : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (user != QLatin1String("Public"))
            return users.filePath(user + QStringLiteral("/AppData/Local"));
    return {};
}

QString WinePrefix::compilePascal(const QString &source) const
{
    const QString tc = toolchain();
    QProcess fpc;
    fpc.setProcessChannelMode(QProcess::MergedChannels);
    fpc.start(tc + QStringLiteral("/fpc/ppc386"),
              {QStringLiteral("-Twin32"), QStringLiteral("-Fu") + tc + QStringLiteral("/fpc/units"),
               QStringLiteral("-O1"), QStringLiteral("-FE") + hostFolder(),
               QStringLiteral("-FU") + m_dir.path(), source});
    if (!fpc.waitForFinished(120000) || fpc.exitCode() != 0)
        return QString::fromLocal8Bit(fpc.readAll());
    return {};
}

bool WinePrefix::importRegistry(const QString &regFile)
{
    return runWine({QStringLiteral("regedit"), QStringLiteral("/S"), regFile}, 60000);
}

void WinePrefix::start(QProcess &process, const QString &program, const QStringList &arguments) const
{
    // Returns without waiting. The caller owns the process and must keep it alive while the
    // program runs.
    process.setProcessEnvironment(m_env);
    process.setWorkingDirectory(hostFolder());
    process.start(QStringLiteral("wine"), QStringList{program} + arguments);
}

bool WinePrefix::runWine(const QStringList &arguments, int timeoutMs)
{
    QProcess wine;
    wine.setProcessEnvironment(m_env);
    wine.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    wine.start(QStringLiteral("wine"), arguments);
    // The exit code means something only after a normal exit, so a timeout or crash is ruled out
    // first.
    return wine.waitForFinished(timeoutMs) && wine.exitStatus() == QProcess::NormalExit
           && wine.exitCode() == 0;
}
