// The Windows DLL as the tax program loads it: under wine, on an X display of its own, called
// by a host compiled with a Pascal compiler's register convention, with the windows platform
// plugin, the database and the alias file where the Windows build looks for them and the
// window settings in wine's registry. A person's keys come from xdotool.
#include "QtPrinters.h"
#include "VirtualDisplay.h"
#include "WinePrefix.h"
#include "data/SchemaHelper.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

const char *const seedConnection = "wine-test-seed";

// Runs xdotool on the display; its output, trimmed.
QString xdotool(const QString &display, const QStringList &arguments)
{
    QProcess xdo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    xdo.setProcessEnvironment(env);
    xdo.start(QStringLiteral("xdotool"), arguments);
    xdo.waitForFinished(30000);
    return QString::fromLocal8Bit(xdo.readAllStandardOutput()).trimmed();
}

class WineCall : public ::testing::Test
{
protected:
    // The screen's dots per inch as wine's registry sets them.
    virtual int dpi() const { return 96; }

    void SetUp() override
    {
        if (const QString missing = WinePrefix::missing(); !missing.isEmpty())
            GTEST_SKIP() << "Windows tests skipped: " << missing.toStdString();
        const QString displayError = display.start();
        ASSERT_EQ(displayError, QString());
        prefix = std::make_unique<WinePrefix>(display.name());
        ASSERT_EQ(prefix->boot(), QString());
        ASSERT_EQ(prefix->compilePascal(QStringLiteral(PASCAL_HOST_SOURCE)), QString());
        databaseFile = QDir(prefix->driveC()).filePath("Zyl/Z2008/DataBase/zyl08.sqlite");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(databaseFile).path()));
        SchemaHelper::createDatabase(databaseFile);
        writeAliasFile();
        importWindowSettings();
    }

    void TearDown() override
    {
        if (host.state() != QProcess::NotRunning) {
            host.kill();
            host.waitForFinished(10000);
        }
        QSqlDatabase::removeDatabase(QLatin1String(seedConnection));
    }

    // Where the Windows build looks: %LOCALAPPDATA%\Zyl\aliases.ini, with Windows paths.
    void writeAliasFile()
    {
        const QString file = QDir(prefix->localAppData()).filePath("Zyl/aliases.ini");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ZYL08]\r\ndriver=sqlite\r\npath=C:/Zyl/Z2008/DataBase\r\n"
                  "database=zyl08.sqlite\r\n");
    }

    void importWindowSettings()
    {
        const QString reg = QDir(prefix->driveC()).filePath("window.reg");
        QFile file(reg);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 600 by 480 device pixels: whole Qt pixels at each scale the test runs at.
        file.write("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zyl\\Z2008\\WindowInfo]\r\n"
                   "\"Width\"=dword:00000258\r\n\"Height\"=dword:000001e0\r\n"
                   "\"TabHeight\"=dword:0000001e\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n");
        file.write(QStringLiteral("\"LogPixels\"=dword:%1\r\n")
                       .arg(dpi(), 8, 16, QLatin1Char('0'))
                       .toLatin1());
        file.close();
        ASSERT_TRUE(prefix->importRegistry(QStringLiteral("C:\\window.reg")));
    }

    // Runs statements on a connection of its own that is closed again before wine opens the
    // file: wine's file locks are not the ones Linux's SQLite sees.
    QStringList sql(const QString &statement, const QVariantList &values = {})
    {
        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", seedConnection);
            db.setDatabaseName(databaseFile);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            q.prepare(statement);
            for (const QVariant &value : values)
                q.addBindValue(value);
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            while (q.next()) {
                QStringList columns;
                for (int i = 0; i < q.record().count(); ++i)
                    columns.append(q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
                rows.append(columns.join('|'));
            }
        }
        QSqlDatabase::removeDatabase(QLatin1String(seedConnection));
        return rows;
    }

    int addTaxpayer(const QString &name, const QString &partner, const QString &fiscal)
    {
        sql("INSERT INTO Belplichtige (CORRESP_NAAM, P_NAAM, FISCAAL_PARTNER) VALUES (?, ?, ?)",
            {name, partner, fiscal});
        const int id = sql("SELECT max(ID) FROM Belplichtige").value(0).toInt();
        sql("INSERT INTO Tot_Pga (ID, DR_GIFTEN) VALUES (?, 500)", {id});
        return id;
    }

    // The id of the shown gifts window other than `previous`, once it is there.
    QString waitForGiftsWindow(const QString &previous)
    {
        const QDeadlineTimer deadline(90000);
        while (!deadline.hasExpired() && host.state() == QProcess::Running) {
            const QStringList found = xdotool(display.name(),
                                              {"search", "--onlyvisible", "--name", "^Giften$"})
                                          .split('\n', Qt::SkipEmptyParts);
            if (!found.isEmpty() && found.first() != previous)
                return found.first();
            QThread::msleep(200);
        }
        return {};
    }

    void keys(const QStringList &names) { xdotool(display.name(), QStringList{"key"} + names); }

    // The titles of the shown windows that have one, sorted.
    QStringList shownWindowTitles()
    {
        QStringList titles;
        const QStringList ids = xdotool(display.name(), {"search", "--onlyvisible", "--name", "."})
                                    .split('\n', Qt::SkipEmptyParts);
        for (const QString &id : ids)
            titles << xdotool(display.name(), {"getwindowname", id}).trimmed();
        titles.sort();
        return titles;
    }

    void type(const QString &text) { xdotool(display.name(), {"type", "--delay", "60", text}); }

    // One call's work as a person does it: two lines, the share, F12.
    void enterGifts(const QString &window, const QString &first, const QString &second,
                    const QString &share)
    {
        xdotool(display.name(), {"windowactivate", "--sync", window});
        QThread::msleep(500);
        keys({"Insert"});
        type(QStringLiteral("1"));
        keys({"Return"});
        type(first);
        keys({"Return"});
        type(QStringLiteral("12,5")); // the comma is swallowed: 125
        keys({"Return"});             // stores the line and appends the next
        type(QStringLiteral("2"));
        keys({"Return"});
        type(second);
        keys({"Return"});
        type(QStringLiteral("300"));
        keys({"Next"}); // Page Down: stores the line, recalculates
        QThread::msleep(500);
        type(share);
        keys({"F12"});
    }

    VirtualDisplay display;
    std::unique_ptr<WinePrefix> prefix;
    QString databaseFile;
    QProcess host;
};

struct Printed
{
    int role = 0;
    int taxpayer = 0;
    int result = 0;
    QString stack;
    QPoint hostCorner;
    QString hiddenDuring;
    QString shownAfter;
    QRect gifts;
};

// "call <n> role=.. taxpayer=.. result=.. stack=.. host=l,t hidden-during=.. shown-after=..
// gifts=l,t,w,h"
std::optional<Printed> parse(const QString &line)
{
    static const QRegularExpression pattern(
        "^call \\d+ role=(-?\\d+) taxpayer=(-?\\d+) result=(-?\\d+) stack=(.+) "
        "host=(-?\\d+),(-?\\d+) hidden-during=(\\w+) shown-after=(\\w+) "
        "gifts=(-?\\d+),(-?\\d+),(\\d+),(\\d+)$");
    const QRegularExpressionMatch m = pattern.match(line.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const auto n = [&m](int i) { return m.captured(i).toInt(); };
    return Printed{n(1),
                   n(2),
                   n(3),
                   m.captured(4),
                   QPoint(n(5), n(6)),
                   m.captured(7),
                   m.captured(8),
                   QRect(n(9), n(10), n(11), n(12))};
}

class WineCallAtDpi
    : public WineCall
    , public ::testing::WithParamInterface<int>
{
protected:
    int dpi() const override { return GetParam(); }
};

TEST_P(WineCallAtDpi, APascalHostCallsTwiceAndTheTypedGiftsLandInTheReturn)
{
    const int visser = addTaxpayer("Visser", "", "N");
    const int jansen = addTaxpayer("Jansen", "Pietersen", "J");

    prefix->start(host, "PascalHost.exe",
                  {"1", QString::number(visser), "2", QString::number(jansen)});
    ASSERT_TRUE(host.waitForStarted(10000));
    const QString first = waitForGiftsWindow({});
    ASSERT_FALSE(first.isEmpty()) << host.readAllStandardOutput().toStdString();
    enterGifts(first, "rode kruis", "lijfrente", "25");
    const QString second = waitForGiftsWindow(first);
    ASSERT_FALSE(second.isEmpty()) << host.readAllStandardOutput().toStdString();
    enterGifts(second, "kerk", "stichting", "40");
    ASSERT_TRUE(host.waitForFinished(60000));

    const QStringList output = QString::fromLocal8Bit(host.readAllStandardOutput())
                                   .remove('\r')
                                   .split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(output.filter(QRegularExpression("^host window up")),
              QStringList{QString("host window up dpi=%1").arg(GetParam())});
    const QStringList lines = output.filter(QRegularExpression("^call "));
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    const QList<int> taxpayers{visser, jansen};
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(lines[call].toStdString());
        const std::optional<Printed> printed = parse(lines[call]);
        ASSERT_TRUE(printed);
        EXPECT_EQ(printed->role, call + 1);
        EXPECT_EQ(printed->taxpayer, taxpayers[call]);
        EXPECT_EQ(printed->result, call + 1);
        EXPECT_EQ(printed->stack, QString("same"));
        EXPECT_EQ(printed->hiddenDuring, QString("yes"));
        EXPECT_EQ(printed->shownAfter, QString("yes"));
        // The system's window rectangle in device pixels: corner from the host, outer size
        // from the registry, whatever the screen's scale. Above 96 dpi Qt places in whole
        // pixels of its own, each frame border rounded: one device pixel either way.
        const int slack = GetParam() == 96 ? 0 : 1;
        const QRect expected(printed->hostCorner, QSize(600, 480));
        for (const auto &[got, want] : {std::pair{printed->gifts.left(), expected.left()},
                                        std::pair{printed->gifts.top(), expected.top()},
                                        std::pair{printed->gifts.width(), expected.width()},
                                        std::pair{printed->gifts.height(), expected.height()}})
            EXPECT_LE(std::abs(got - want), slack);
    }

    EXPECT_EQ(sql("SELECT ID, CAT, OMSCHRIJVING, BEDRAG, AANGEVER FROM Pga_Giften ORDER BY NR"),
              QStringList({QString("%1|1|Rode kruis|125|1").arg(visser),
                           QString("%1|2|Lijfrente|300|1").arg(visser),
                           QString("%1|1|Kerk|125|2").arg(jansen),
                           QString("%1|2|Stichting|300|2").arg(jansen)}));
    EXPECT_EQ(sql("SELECT ID, NORM_GIFTEN, GIFTEN_PU, GIFTEN_AANDEELPAR FROM Tot_Pga ORDER BY ID"),
              QStringList(
                  {QString("%1|125|300|25").arg(visser), QString("%1|125|300|40").arg(jansen)}));
    EXPECT_EQ(sql("SELECT ID, AANDEELPARTNER, AANGEVER FROM Pga_GiftenAlg ORDER BY ID"),
              QStringList({QString("%1|25|1").arg(visser), QString("%1|40|2").arg(jansen)}));
    EXPECT_EQ(sql("SELECT ID, PGA_GIFTEN FROM B_Totalen ORDER BY ID"),
              QStringList({QString("%1|425").arg(visser), QString("%1|425").arg(jansen)}));
}

INSTANTIATE_TEST_SUITE_P(Dpi, WineCallAtDpi, ::testing::Values(96, 120, 144));

// Wine has no printer: Ctrl+P shows the box that says so ("Afdrukken", one OK button) where
// the system's print dialog would fail without a word; Return closes it, F12 ends the call.
TEST_F(WineCall, AfdrukkenWithoutAPrinterShowsABoxThatSaysSo)
{
    const int visser = addTaxpayer("Visser", "", "N");
    prefix->start(host, "PascalHost.exe", {"1", QString::number(visser)});
    ASSERT_TRUE(host.waitForStarted(10000));
    const QString gifts = waitForGiftsWindow({});
    ASSERT_FALSE(gifts.isEmpty()) << host.readAllStandardOutput().toStdString();
    xdotool(display.name(), {"windowactivate", "--sync", gifts});
    QThread::msleep(500);
    keys({"ctrl+p"});
    QString box;
    for (const QDeadlineTimer deadline(20000); box.isEmpty() && !deadline.hasExpired();) {
        QThread::msleep(200);
        box = xdotool(display.name(), {"search", "--onlyvisible", "--name", "^Afdrukken$"});
    }
    ASSERT_FALSE(box.isEmpty()) << "no box after Ctrl+P";
    keys({"Return"});
    QThread::msleep(1000);
    EXPECT_EQ(xdotool(display.name(), {"search", "--onlyvisible", "--name", "^Afdrukken$"}), "");
    xdotool(display.name(), {"windowactivate", "--sync", gifts});
    keys({"F12"});
    ASSERT_TRUE(host.waitForFinished(60000));
    const QStringList calls = QString::fromLocal8Bit(host.readAllStandardOutput())
                                  .split('\n', Qt::SkipEmptyParts)
                                  .filter(QRegularExpression("^call "));
    EXPECT_EQ(calls.size(), 1) << calls.join('\n').toStdString();
}

// System commands that reach the window while what a person typed is not yet stored, one
// call each: it is stored before the system acts on the command, so the database holds it
// while the move or the menu is still going on. Escape twice afterwards, which would take back
// input not yet stored (in the grid the second cancels the new line), takes back nothing, and
// the close writes totals that match the stored lines.
enum class Typed { Share, GiftLine };

struct SystemCommandCase
{
    const char *name;
    Typed typed;
    unsigned wParam; // posted to the window as WM_SYSCOMMAND by the host; 0: none
    int lParam;
    QStringList keys; // the keys that give the command instead
    QStringList end;  // the keys that end the move or close the menu
};

// SC_MOVE, SC_KEYMENU and SC_MOUSEMENU as the system or another program posts them; a move by
// the title bar carries HTCAPTION in the low four bits. Alt+Space is a person's way to the
// system menu, which Qt opens itself.
const SystemCommandCase systemCommandCases[] = {
    {"MoveByKeyboard", Typed::Share, 0xF010, 0, {}, {"Escape"}},
    {"MoveByTitleBar", Typed::Share, 0xF012, 0, {}, {"Escape"}},
    {"SystemMenuByKeyboard", Typed::Share, 0xF100, ' ', {}, {"Escape", "Escape"}},
    {"SystemMenuByMouse", Typed::Share, 0xF090, 0, {}, {"Escape"}},
    {"AltSpace", Typed::Share, 0, 0, {"alt+space"}, {"Escape"}},
    {"MoveInTheGrid", Typed::GiftLine, 0xF012, 0, {}, {"Escape"}},
    {"AltSpaceInTheGrid", Typed::GiftLine, 0, 0, {"alt+space"}, {"Escape"}},
};

class WineSystemCommand : public WineCall
{
protected:
    void typeUnstored(Typed typed)
    {
        if (typed == Typed::Share) {
            keys({"Next"}); // Page Down: to the share
            QThread::msleep(500);
            type(QStringLiteral("40"));
        } else {
            keys({"Insert"});
            type(QStringLiteral("1"));
            keys({"Return"});
            type(QStringLiteral("kerk"));
            keys({"Return"});
            type(QStringLiteral("125"));
            // Back to the description: the grid itself has the focus (in the open cell editor
            // the focused control would be the editor, which a commit leaves alone), the line
            // still pending.
            keys({"shift+Tab"});
        }
        QThread::msleep(500);
    }

    QStringList stored(Typed typed, int id)
    {
        return typed == Typed::Share
                   ? sql("SELECT AANDEELPARTNER FROM Pga_GiftenAlg WHERE ID = ?", {id})
                   : sql("SELECT CAT, OMSCHRIJVING, BEDRAG FROM Pga_Giften WHERE ID = ?", {id});
    }

    static QStringList typedValues(Typed typed)
    {
        return {typed == Typed::Share ? QStringLiteral("40") : QStringLiteral("1|Kerk|125")};
    }

    // As the host takes it: the file is renamed into place, so it is never read half written.
    void postSystemCommand(const SystemCommandCase &c)
    {
        const QDir driveC(prefix->driveC());
        QFile file(driveC.filePath("syscommand.new"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("%1 %2\r\n").arg(c.wParam).arg(c.lParam).toLatin1());
        file.close();
        ASSERT_TRUE(QFile::rename(file.fileName(), driveC.filePath("syscommand")));
    }

    void giveCommandThenClose(const SystemCommandCase &c, const QString &window, int id)
    {
        xdotool(display.name(), {"windowactivate", "--sync", window});
        QThread::msleep(500);
        typeUnstored(c.typed);
        ASSERT_NE(stored(c.typed, id), typedValues(c.typed));
        if (c.wParam != 0)
            postSystemCommand(c);
        else
            keys(c.keys);
        QThread::msleep(1500);
        // The gifts window alone, by its page's caption: a box shown on the way is a fault.
        EXPECT_EQ(shownWindowTitles(),
                  QStringList{c.typed == Typed::Share ? "Giften algemeen" : "Giften"});
        EXPECT_FALSE(QFile::exists(QDir(prefix->driveC()).filePath("syscommand")));
        EXPECT_EQ(stored(c.typed, id), typedValues(c.typed));
        ASSERT_EQ(host.state(), QProcess::Running);
        keys(c.end);
        QThread::msleep(500);
        xdotool(display.name(), {"windowactivate", "--sync", window});
        keys({"Escape", "Escape"});
        keys({"F12"});
    }
};

TEST_F(WineSystemCommand, StoresWhatWasTypedBeforeTheCommandActs)
{
    QList<int> taxpayers;
    QStringList arguments;
    for (const SystemCommandCase &c : systemCommandCases) {
        taxpayers.append(addTaxpayer(QLatin1String(c.name), "Pietersen", "J"));
        arguments << QStringLiteral("1") << QString::number(taxpayers.last());
    }
    prefix->start(host, "PascalHost.exe", arguments);
    ASSERT_TRUE(host.waitForStarted(10000));
    QString window;
    for (int i = 0; i < taxpayers.size(); ++i) {
        SCOPED_TRACE(systemCommandCases[i].name);
        window = waitForGiftsWindow(window);
        ASSERT_FALSE(window.isEmpty()) << host.readAllStandardOutput().toStdString();
        giveCommandThenClose(systemCommandCases[i], window, taxpayers[i]);
    }
    ASSERT_TRUE(host.waitForFinished(60000));
    for (int i = 0; i < taxpayers.size(); ++i) {
        const Typed typed = systemCommandCases[i].typed;
        SCOPED_TRACE(systemCommandCases[i].name);
        EXPECT_EQ(stored(typed, taxpayers[i]), typedValues(typed));
        EXPECT_EQ(sql("SELECT NORM_GIFTEN, GIFTEN_PU, GIFTEN_AANDEELPAR FROM Tot_Pga WHERE ID = ?",
                      {taxpayers[i]}),
                  QStringList{typed == Typed::Share ? "NULL|NULL|40" : "125|NULL|0"});
        EXPECT_EQ(sql("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {taxpayers[i]}),
                  QStringList{typed == Typed::Share ? "0" : "125"});
    }
}

} // namespace
