#include "WindowFixture.h"

#include "platform/db/Table.h"
#include "platform/ui/DataEdit.h"

namespace {

const QString closeWithoutSaving =
    QStringLiteral("Opslaan is mislukt. Venster sluiten zonder op te slaan?");

struct FailedCloseCase
{
    std::string name;
    bool byCommand; // F12, else the window's close button
    bool onSharePage; // the line stored by leaving the gifts page, a share typed after it
};

const FailedCloseCase closeCases[] = {{"CommandInTheGrid", true, false},
                                       {"CloseButtonInTheGrid", false, false},
                                       {"CommandOnTheSharePage", true, true},
                                       {"CloseButtonOnTheSharePage", false, true}};

class FailedCloseTest : public WindowFixture,
                        public ::testing::WithParamInterface<FailedCloseCase>
{
protected:
    void closeWindow()
    {
        if (GetParam().byCommand)
            press(Qt::Key_F12);
        else
            window->close();
        QCoreApplication::processEvents();
    }

    // A gift line stored, the B_Totalen row at 11, the sums refused by the host; the window
    // open with a new line of category 1 begun.
    void openWithTheSumsRefused()
    {
        db.addGift(taxpayer, "2", 40.0);
        db.exec("INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 11)", {taxpayer});
        db.refuseUpdates("Tot_Pga", "Sommen vast", "NORM_GIFTEN, GIFTEN_PU");
        host.show();
        openWindow(host.winId());
        press(Qt::Key_Insert);
        type("1");
    }

    void expectNothingWrittenBack()
    {
        EXPECT_EQ(db.scalar("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {taxpayer}), 11.0);
        EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU, GIFTEN_AANDEELPAR FROM Tot_Pga "
                          "WHERE ID = ?",
                          {taxpayer}),
                  QStringList{"NULL|NULL|NULL"});
    }

    QWidget host;
};

} // namespace

// The host refuses updates of the sums: the close that cannot recalculate writes nothing back
// and stays open; once the sums can be stored, the next close writes the right total.
TEST_P(FailedCloseTest, WritesNothingAndStaysOpenUntilTheRecalculationSucceeds)
{
    const FailedCloseCase &c = GetParam();
    openWithTheSumsRefused();
    press(Qt::Key_Return);
    type("kerk");
    press(Qt::Key_Return);
    type("70");
    const QString failed = "Fout in berekening Giften\n" + TempDatabase::refusedText("Sommen vast");
    if (c.onSharePage) {
        press(Qt::Key_PageDown);
        ASSERT_EQ(dialogs.texts(), QStringList{failed});
        dialogs.clear();
        type("30");
    }

    dialogs.answerNext(MessageButton::Ok); // the recalculation's message
    dialogs.answerNext(MessageButton::Cancel); // the way out: the window stays
    closeWindow();

    EXPECT_EQ(dialogs.texts(), QStringList({failed, closeWithoutSaving}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(host.isVisible());
    expectNothingWrittenBack();
    EXPECT_EQ(storedLines(), QStringList({"2|gift|40|1", "1|Kerk|70|1"}));
    if (c.onSharePage) {
        EXPECT_EQ(window->DBEdit4->text(), "30");
        // The close stores the focused edit's row before anything else, as always.
        EXPECT_EQ(db.scalar("SELECT AANDEELPARTNER FROM Pga_GiftenAlg WHERE ID = ?", {taxpayer}),
                  30.0);
    }

    db.allowUpdates("Tot_Pga");
    dialogs.clear();
    closeWindow();

    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(db.scalar("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {taxpayer}), 110.0);
    EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU, GIFTEN_AANDEELPAR FROM Tot_Pga "
                      "WHERE ID = ?",
                      {taxpayer}),
              QStringList{c.onSharePage ? "70|40|30" : "70|40|0"});
}

// OK to the way out: the window closes and the call returns; nothing more is written and the
// sums stay as they were.
TEST_P(FailedCloseTest, ClosesWithoutSavingOnceConfirmed)
{
    openWithTheSumsRefused();
    if (GetParam().onSharePage) {
        press(Qt::Key_PageDown);
        dialogs.clear();
        type("130"); // a share that cannot be stored either
    }

    closeWindow();

    EXPECT_EQ(dialogs.texts().last(), closeWithoutSaving);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(host.isVisible());
    expectNothingWrittenBack();
    EXPECT_EQ(db.rows("SELECT AANDEELPARTNER FROM Pga_GiftenAlg WHERE ID = ?", {taxpayer}),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Window, FailedCloseTest,
    ::testing::ValuesIn(closeCases),
    [](const auto &param) { return param.param.name; });

namespace {

class LockedCloseTest : public FailedCloseTest
{
};

} // namespace

// Another program holds the database's write lock: each close waits for it once, shows one
// message of it and asks the way out.
TEST_P(LockedCloseTest, WaitsForTheLockOncePerClose)
{
    db.holdWriteLock();
    host.show();
    openWindow(host.winId());
    press(Qt::Key_Insert);
    type("1");
    if (GetParam().onSharePage) {
        press(Qt::Key_PageDown);
        dialogs.clear();
        type("30");
    }
    const QString locked = TempDatabase::lockedText();
    dialogs.answerConfirmations(MessageButton::Cancel);
    for (int attempt = 0; attempt < 2; ++attempt) {
        dialogs.clear();
        closeWindow();
        EXPECT_EQ(dialogs.texts().filter(locked).size(), 1)
            << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(dialogs.texts().last(), closeWithoutSaving);
        EXPECT_TRUE(window->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, LockedCloseTest,
    ::testing::ValuesIn(closeCases),
    [](const auto &param) { return param.param.name; });
