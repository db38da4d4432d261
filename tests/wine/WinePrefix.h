#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A 32-bit wine prefix of its own in a temporary folder, on a given X display, with the
// Windows build's folder (Giften.dll, giften-host.exe and what they need) copied to C:\Host.
class WinePrefix
{
public:
    // What is missing for a wine run here (toolchain, Windows build, wine, X tools), or empty.
    static QString missing();
    // The Windows toolchain folder (see scripts/win32-toolchain.sh).
    static QString toolchain();
    // The Windows build's folder of Giften.dll and what it needs: $BUILD_WIN32_DIR/bin.
    static QString windowsBin();

    explicit WinePrefix(const QString &display);
    ~WinePrefix();
    WinePrefix(const WinePrefix &) = delete;
    WinePrefix &operator=(const WinePrefix &) = delete;

    // Creates the prefix and copies the build's folder; the empty text, or what went wrong.
    QString boot();
    // Linux paths of C:\, C:\Host and the user's local application data folder.
    QString driveC() const;
    QString hostFolder() const;
    QString localAppData() const;
    // Compiles a Pascal program into C:\Host with the toolchain's ppc386; its messages when
    // it fails, else empty.
    QString compilePascal(const QString &source) const;
    // Imports a .reg file into the prefix's registry.
    bool importRegistry(const QString &regFile);
    // Starts a program of C:\Host in that folder; its output goes to the QProcess.
    void start(QProcess &process, const QString &program, const QStringList &arguments) const;

private:
    bool runWine(const QStringList &arguments, int timeoutMs);

    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};
