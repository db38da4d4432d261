#include "TotalsInvariant.h"
#include "WindowFixture.h"

#include "platform/db/Table.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridInplaceEdit.h"
#include "window/PageControl.h"

namespace {

const QString closeWithoutSaving = QStringLiteral(
    "Opslaan is mislukt. Venster sluiten zonder op te slaan?");

struct FailedCloseCase
{
    std::string name;
    bool byCommand;   // F12, else the window's close button
    bool onSharePage; // the line stored by leaving the gifts page, a share typed after it
};

const FailedCloseCase closeCases[] = {{"CommandInTheGrid", true, false},
                                      {"CloseButtonInTheGrid", false, false},
                                      {"CommandOnTheSharePage", true, true},
                                      {"CloseButtonOnTheSharePage", false, true}};

// Closes the window with F12 (the command) or its close button.
void closeWindow(TFrm_Hoofd &window, bool byCommand)
{
    if (byCommand)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    else
        window.close();
    QCoreApplication::processEvents();
}

class FailedCloseTest
    : public WindowFixture
    , public ::testing::WithParamInterface<FailedCloseCase>
{
protected:
    void closeWindow() { ::closeWindow(*window, GetParam().byCommand); }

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

    QWidget host;
};

} // namespace

// The host refuses updates of the sums: the close that cannot recalculate stores nothing of
// what it began with, keeps what was typed pending, and stays open; once the sums can be
// stored, the next close stores it all and writes the right total.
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
    const QStringList before = db.snapshot();

    dialogs.answerNext(MessageButton::Ok);     // the recalculation's message
    dialogs.answerNext(MessageButton::Cancel); // the way out: the window stays
    closeWindow();

    EXPECT_EQ(dialogs.texts(), QStringList({failed, closeWithoutSaving}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(db.snapshot(), before);
    if (c.onSharePage) {
        EXPECT_EQ(window->DBEdit4->text(), "30");
        EXPECT_TRUE(module.Tbl_Pga_GiftenAlg->isEditing());
        EXPECT_EQ(focused(), window->DBEdit4);
    } else {
        EXPECT_EQ(module.Tbl_Pga_Giften->state(), DataSetState::Insert);
        EXPECT_EQ(module.Tbl_Pga_Giften->fieldByName("BEDRAG").asString(), "70");
    }

    db.allowUpdates("Tot_Pga");
    dialogs.clear();
    closeWindow();

    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(storedLines(), QStringList({"2|gift|40|1", "1|Kerk|70|1"}));
    EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU, GIFTEN_AANDEELPAR FROM Tot_Pga "
                      "WHERE ID = ?",
                      {taxpayer}),
              QStringList{c.onSharePage ? "70|40|30" : "70|40|0"});
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// OK to the way out: the window closes and the call returns, and the database is as it was
// before that close.
TEST_P(FailedCloseTest, ClosesWithoutSavingOnceConfirmed)
{
    openWithTheSumsRefused();
    const QString failed = "Fout in berekening Giften\n" + TempDatabase::refusedText("Sommen vast");
    if (GetParam().onSharePage) {
        press(Qt::Key_PageDown);
        ASSERT_EQ(dialogs.texts(), QStringList{failed});
        dialogs.clear();
        type("30");
    }
    const QStringList before = db.snapshot();

    closeWindow();

    EXPECT_EQ(dialogs.texts(), QStringList({failed, closeWithoutSaving}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(db.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Window, FailedCloseTest, ::testing::ValuesIn(closeCases),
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
    dialogs.answerConfirmations(MessageButton::Cancel);
    for (int attempt = 0; attempt < 2; ++attempt) {
        dialogs.clear();
        closeWindow();
        EXPECT_EQ(dialogs.texts(),
                  QStringList({TempDatabase::lockedText() + ".", closeWithoutSaving}));
        EXPECT_TRUE(window->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Window, LockedCloseTest, ::testing::ValuesIn(closeCases),
                         [](const auto &param) { return param.param.name; });

namespace {

const QString shareTooHigh = QStringLiteral("Percentage kan niet groter dan 100 % zijn ");
const QString amountTooLarge = QStringLiteral("U kunt maximaal € 100.000.000 ingeven");

struct RefusalCase
{
    std::string name;
    bool byCommand;
    bool share; // the share typed, else the amount of a new line
    QString typed;
    QStringList boxes;
    QString shown; // by the share edit afterwards
};

const RefusalCase refusalCases[] = {
    {"ShareByCommand", true, true, "150", {shareTooHigh}, "150"},
    {"ShareByCloseButton", false, true, "150", {shareTooHigh}, "150"},
    // Repaired quietly: the edit cleared and red.
    {"UnconvertibleShareByCommand", true, true, "1,2,3", {}, ""},
    {"AmountByCommand", true, false, "100000001", {amountTooLarge + "."}, ""},
    {"AmountByCloseButton", false, false, "100000001", {amountTooLarge + "."}, ""},
};

class RefusedInput
    : public WindowFixture
    , public ::testing::WithParamInterface<RefusalCase>
{
protected:
    void closeWindow() { ::closeWindow(*window, GetParam().byCommand); }

    // Types the refused value, a line of 40 stored before it.
    void typeRefused()
    {
        db.addGift(taxpayer, "2", 40.0);
        openWindow();
        if (GetParam().share) {
            window->PageControl1->selectPage(1);
            type(GetParam().typed);
            return;
        }
        press(Qt::Key_Insert);
        type("1");
        press(Qt::Key_Return);
        type("kerk");
        press(Qt::Key_Return);
        type(GetParam().typed);
    }

    QWidget *refusedControl()
    {
        return GetParam().share ? static_cast<QWidget *>(window->DBEdit4)
                                : static_cast<QWidget *>(window->DBGrid_Giften->inplaceEditor());
    }
};

} // namespace

// Input the close refuses is not a failure of the database: its own message, no way out,
// the window open at the field with what was typed, nothing stored; put right, it closes.
TEST_P(RefusedInput, KeepsTheWindowOpenAtTheFieldWithItsOwnMessageOnly)
{
    const RefusalCase &c = GetParam();
    typeRefused();
    const QStringList before = db.snapshot();

    closeWindow();

    EXPECT_EQ(dialogs.texts(), c.boxes);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(db.snapshot(), before);
    ASSERT_NE(refusedControl(), nullptr);
    EXPECT_EQ(focused(), refusedControl());
    if (c.share) {
        EXPECT_EQ(window->DBEdit4->text(), c.shown);
    } else {
        EXPECT_EQ(module.Tbl_Pga_Giften->state(), DataSetState::Insert);
        EXPECT_EQ(module.Tbl_Pga_Giften->fieldByName("OMSCHRIJVING").asString(), "Kerk");
    }

    dialogs.clear();
    press(Qt::Key_End);
    for (int i = 0; i < c.typed.size(); ++i)
        press(Qt::Key_Backspace);
    type("70");
    closeWindow();

    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

INSTANTIATE_TEST_SUITE_P(Window, RefusedInput, ::testing::ValuesIn(refusalCases),
                         [](const auto &param) { return param.param.name; });
