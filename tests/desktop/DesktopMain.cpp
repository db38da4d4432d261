// The desktop tests run on a real X server with a window manager, on the xcb platform:
// --display-file names the file in which the desktop fixture wrote the display (":N"). When
// it holds none (Xvfb or openbox not installed), the program says so and counts as skipped.
#include "DesktopScreen.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int skippedExitCode = 77;

// The value of --name=value, or nullptr.
const char *option(int argc, char **argv, const char *name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=')
            return argv[i] + length + 1;
    return nullptr;
}

QByteArray displayFrom(const char *file)
{
    QFile display(QString::fromLocal8Bit(file ? file : ""));
    return display.open(QIODevice::ReadOnly) ? display.readAll().trimmed() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const QByteArray display = displayFrom(option(argc, argv, "--display-file"));
    if (display.isEmpty()) {
        std::fprintf(stderr, "no Xvfb display with openbox: the real-display tests are "
                             "skipped\n");
        return skippedExitCode;
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QStringList size = QString::fromLatin1(option(argc, argv, "--screen")).split('x');
    DesktopScreen::setExpected(QSize(size.value(0).toInt(), size.value(1).toInt()));
    return RUN_ALL_TESTS();
}
