#include "CaseName.h"
#include "FileDamage.h"
#include "LibraryHost.h"
#include "TempDatabase.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString wayOut = QStringLiteral("Opslaan is mislukt. Venster sluiten zonder op te slaan?");
const QString openFailed = QStringLiteral("Fout bij openen tabellen \n\r");

struct FaultCase
{
    const char *name;
    std::function<void(TempDatabase &)> prepare;
    std::function<QStringList(const TempDatabase &)> messages;
    bool readable = true; // the stored lines can be read afterwards
};

std::vector<FaultCase> faultCases()
{
    std::vector<FaultCase> cases = {
        // The close waits for the lock before it stores anything.
        {"Locked", [](TempDatabase &db) { db.holdWriteLock(); },
         [](const TempDatabase &) {
             return QStringList{TempDatabase::lockedText() + ".", wayOut};
         }},
        // The database refuses the typed line when the close stores it.
        {"Refused", [](TempDatabase &db) { db.refuseInserts("Pga_Giften", "geen nieuwe giften"); },
         [](const TempDatabase &) {
             return QStringList{"Fout bij opslaan (Giften)/Pga ",
                                TempDatabase::refusedText("geen nieuwe giften") + ".", wayOut};
         }},
    };
    for (const FileDamage &damage : FileDamage::all())
        cases.push_back({damage.name, [&damage](TempDatabase &db) { damage.applyTo(db); },
                         [&damage](const TempDatabase &db) {
                             return QStringList{openFailed + damage.message.arg(db.file())};
                         },
                         false});
    return cases;
}

class Faults : public testing::TestWithParam<FaultCase>
{
};

// A line typed and the window closed with F12: the call returns once the way out is taken,
// every message names the real cause, and the file is as it was.
TEST_P(Faults, TheCallReturnsNamesTheCauseAndLeavesTheFileAsItWas)
{
    ASSERT_TRUE(LibraryHost::instance().isLoaded());
    TempDatabase &db = LibraryHost::instance().database();
    const int id = db.addTaxpayer("Jansen", "Pietersen", "J");
    db.addGift(id, "1", 100.0);
    db.addTotals(id);
    GetParam().prepare(db);
    const QByteArray before = bytesOf(db.file());
    QWidget host;
    host.show();
    const std::int32_t rect[4] = {0, 0, 0, 0};
    const auto work = [](QWidget &window) {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window, 1000))
            return; // after the open's message box, nothing takes keys
        for (const char *keys : {"\x01", "1", "\r", "kerk", "\r", "70"}) {
            if (keys[0] == '\x01')
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
            else if (keys[0] == '\r')
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
        }
    };

    EXPECT_EQ(LibraryHost::instance().call(1, id, host.winId(), rect, work), 1);

    EXPECT_EQ(LibraryHost::instance().messages(), GetParam().messages(db));
    for (const QString &message : LibraryHost::instance().messages())
        EXPECT_FALSE(message.contains("Unable to")) << message.toStdString();
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(bytesOf(db.file()), before);
    if (GetParam().readable) {
        EXPECT_EQ(db.rows("SELECT CAT, BEDRAG FROM Pga_Giften WHERE ID = ?", {id}),
                  QStringList{"1|100"});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Faults, testing::ValuesIn(faultCases()), caseName<FaultCase>);

} // namespace
