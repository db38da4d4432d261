// Stands in for the tax application: loads the Giften library by name as the host does and
// calls its entry with its own main window. Interactively it lists the taxpayers with their
// totals; with --taxpayer (or without a display) it runs one call and prints what it reads
// back.
#include "DemoDatabase.h"
#include "GiftenLibrary.h"
#include "HostMainWindow.h"
#include "HostReport.h"
#include "MessageBoxAnswerer.h"
#include "StatementListing.h"
#include "WindowSnapshot.h"
#include "platform/Exception.h"
#include "platform/QtDutchTranslation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>

#include <memory>

namespace {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// In the user's cache folder: a shared temporary folder would hold one picture for every user
// and every run.
QString defaultPicture()
{
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    cache.mkpath(QStringLiteral("Zyl"));
    return cache.filePath(QStringLiteral("Zyl/giften-window.png"));
}

int runOneCall(GiftenLibrary &library, const QCommandLineParser &parser, const AliasInfo &alias,
               QTextStream &out)
{
    // Without a display, or when asked for a picture, the run answers its boxes and closes
    // the window itself.
    QString picture = parser.value(QStringLiteral("screenshot"));
    if (picture.isEmpty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        picture = defaultPicture();
    std::unique_ptr<MessageBoxAnswerer> answerer;
    std::unique_ptr<WindowSnapshot> snapshot;
    if (!picture.isEmpty()) {
        answerer = std::make_unique<MessageBoxAnswerer>(out);
        snapshot = std::make_unique<WindowSnapshot>(picture, *answerer, out);
    }

    QWidget hostWindow;
    hostWindow.setWindowTitle(QStringLiteral("Aangifte (host)"));
    const QStringList rect = parser.value(QStringLiteral("rect")).split(QLatin1Char(','));
    hostWindow.setGeometry(rect.value(0).toInt(), rect.value(1).toInt(), 800, 600);
    hostWindow.show();
    const int result = library.call(parser.value(QStringLiteral("role")).toInt(),
                                    parser.value(QStringLiteral("taxpayer")).toInt(), hostWindow);
    out << "Resultaat: " << result << "\n";
    if (snapshot && snapshot->saved())
        out << "Afbeelding van het venster: " << picture << "\n";
    return HostReport::print(alias, out) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (!hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QtDutchTranslation::install();
    // The title of the application, which captions the module's error box. The name, not the
    // display name: a display name would be added to every window title on some desktops.
    QCoreApplication::setApplicationName(QStringLiteral("Aangifte"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("taxpayer"), QStringLiteral("Run one call for this ID."),
                      QStringLiteral("id"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("role"), QStringLiteral("1 taxpayer, 2 partner."),
                      QStringLiteral("role"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("rect"), QStringLiteral("Host window corner: left,top."),
                      QStringLiteral("left,top"), QStringLiteral("0,0")});
    parser.addOption({QStringLiteral("screenshot"),
                      QStringLiteral("Save a picture of the window once shown, then close it."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("read-statement"),
                      QStringLiteral("Print the transactions of a bank statement file."),
                      QStringLiteral("file")});
    parser.process(app);
    QTextStream out(stdout);
    if (parser.isSet(QStringLiteral("read-statement"))) {
        QTextStream err(stderr);
        return StatementListing::print(parser.value(QStringLiteral("read-statement")), out, err);
    }

    AliasInfo alias;
    try {
        alias = DemoDatabase::ensure();
    } catch (const Exception &error) {
        out << "Demodatabase niet aan te maken: " << error.message() << "\n";
        return 1;
    }
    out << "Database: "
        << (alias.driver == QLatin1String("sqlite") ? alias.databaseFile() : alias.database)
        << "\n";
    GiftenLibrary library;
    if (!library.isLoaded()) {
        out << "Bibliotheek niet te laden: " << library.errorString() << "\n";
        return 1;
    }
    const bool oneCall = parser.isSet(QStringLiteral("taxpayer"))
                         || parser.isSet(QStringLiteral("screenshot"))
                         || QGuiApplication::platformName() == QLatin1String("offscreen");
    if (oneCall)
        return runOneCall(library, parser, alias, out);
    HostMainWindow window(library, alias);
    // At the screen's corner, as the tax application sits: the gifts window takes the host
    // window's corner and the screen's size, so anywhere else it would reach off the screen.
    window.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    window.show();
    return app.exec();
}
