// Stands in for the tax application: loads the Giften library as the host does, calls its
// entry for one taxpayer and prints what the host reads back from its tables.
#include "DemoDatabase.h"
#include "HostReport.h"
#include "MessageBoxAnswerer.h"
#include "platform/Exception.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTextStream>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace {

using GetPgaGiften = void (*)(std::int32_t, std::int32_t, std::uintptr_t, const std::int32_t *,
                              std::int32_t *);

QString libraryPath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("libGiften.so"));
    return QFileInfo::exists(beside) ? beside : QStringLiteral(GIFTEN_LIBRARY);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("taxpayer"), QStringLiteral("Taxpayer ID."),
                      QStringLiteral("id"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("role"), QStringLiteral("1 taxpayer, 2 partner."),
                      QStringLiteral("role"), QStringLiteral("1")});
    parser.process(app);
    QTextStream out(stdout);

    QString databaseFile;
    try {
        databaseFile = DemoDatabase::ensure();
    } catch (const Exception &error) {
        out << "Demodatabase niet aan te maken: " << error.message() << "\n";
        return 1;
    }
    out << "Database: " << databaseFile << "\n";

    QLibrary library(libraryPath());
    const auto entry = reinterpret_cast<GetPgaGiften>(library.resolve("GetPga_Giften"));
    if (!entry) {
        out << "Bibliotheek niet te laden: " << library.errorString() << "\n";
        return 1;
    }
    std::unique_ptr<MessageBoxAnswerer> answerer;
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        answerer = std::make_unique<MessageBoxAnswerer>(out);
    QWidget hostWindow;
    hostWindow.setWindowTitle(QStringLiteral("Giften host"));
    hostWindow.resize(800, 600);
    hostWindow.show();
    const std::int32_t rect[4] = {hostWindow.x(), hostWindow.y(),
                                  hostWindow.x() + hostWindow.width(),
                                  hostWindow.y() + hostWindow.height()};
    std::int32_t result = 0;
    entry(parser.value(QStringLiteral("role")).toInt(),
          parser.value(QStringLiteral("taxpayer")).toInt(),
          static_cast<std::uintptr_t>(hostWindow.winId()), rect, &result);
    out << "Resultaat: " << result << "\n";
    HostReport::print(databaseFile, out);
    return 0;
}
