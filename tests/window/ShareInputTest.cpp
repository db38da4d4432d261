/*
 * Checks how the partner's share typed into DBEdit4 is converted, limited to 0 to 100 and stored.
 * The tests open the window on its second page, type the text, and leave the edit by a page
 * change, the menu bar, the close or a plain change of focus. They then compare the dialogs, the
 * edit and the columns in Pga_GiftenAlg and Tot_Pga. Text that is no number is dropped quietly,
 * while a number out of range brings a message and stays in the edit.
 */
#include "TotalsInvariant.h"
#include "WindowFixture.h"

#include "platform/db/Table.h"
#include "platform/ui/DataEdit.h"
#include "window/PageControl.h"

#include <QMenu>

namespace {

const QColor red(0xFF, 0x00, 0x00);
// The trailing space belongs to the message: ShareBound compares the whole text.
const QString tooHigh = "Percentage kan niet groter dan 100 % zijn ";
const QString belowZero = "Percentage kan niet kleiner dan 0 % zijn ";

class ShareInput : public WindowFixture
{
protected:
    // Typing goes to whatever has the focus, so the check that the page change put it in DBEdit4
    // comes before the text is typed.
    void typeShare(const QString &text)
    {
        openWindow();
        window->PageControl1->selectPage(1);
        EXPECT_EQ(focused(), window->DBEdit4);
        type(text);
    }
    // An empty list means there is no row for the taxpayer, "NULL" a row without a share. The
    // tests rely on that difference: cleared text leaves a row with NULL, a share out of range
    // leaves no row.
    QStringList storedShare()
    {
        return db.rows("SELECT AANDEELPARTNER FROM Pga_GiftenAlg WHERE ID = ?", {taxpayer});
    }
};

// The stored text is written with a decimal point, as the database returns it, while the typed one
// uses the comma.
struct NumberTextCase
{
    std::string name;
    QString typed;
    QString stored; // in Pga_GiftenAlg and Tot_Pga; empty: refused, nothing stored
};

class NumberText
    : public ShareInput
    , public ::testing::WithParamInterface<NumberTextCase>
{
};

} // namespace

// A point is a thousands separator only between groups of three before the comma; any other
// text is a conversion error, repaired quietly: the edit cleared and red, nothing stored.
TEST_P(NumberText, ShareTextConvertsAsADutchUserTypesIt)
{
    const NumberTextCase &c = GetParam();
    typeShare(c.typed);
    window->PageControl1->setFocus(); // leaving the edit converts its text
    QCoreApplication::processEvents();

    const bool refused = c.stored.isEmpty();
    // Compares two truths: the edit has to be red when the text is refused and must not be red
    // when it is accepted.
    EXPECT_EQ(window->DBEdit4->palette().color(QPalette::Base) == red, refused);
    EXPECT_EQ(window->DBEdit4->field()->isNull(), refused);
    // Refused text does not hold up the close: the field is already empty, so the window closes
    // without a message and the total is written as 0.
    press(Qt::Key_F12);

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(storedShare(), refused ? QStringList{"NULL"} : QStringList{c.stored});
    EXPECT_EQ(db.scalar("SELECT GIFTEN_AANDEELPAR FROM Tot_Pga WHERE ID = ?", {taxpayer}),
              refused ? 0.0 : c.stored.toDouble());
}

// "12,5" is stored as 12.5 and ",5" as 0.5. "7.5" is refused rather than read as 75 or 7.5, since
// one digit after a point is no group of three.
INSTANTIATE_TEST_SUITE_P(Window, NumberText,
                         ::testing::Values(NumberTextCase{"CommaBeforeDecimals", "12,5", "12.5"},
                                           NumberTextCase{"LeadingComma", ",5", "0.5"},
                                           NumberTextCase{"Whole", "100", "100"},
                                           NumberTextCase{"PointAsDecimals", "7.5", {}},
                                           NumberTextCase{"PointBeforeTwoDigits", "1.23", {}},
                                           NumberTextCase{"PointAfterTheComma", "12,5.3", {}},
                                           NumberTextCase{"SecondComma", "1,2,3", {}},
                                           NumberTextCase{"LeadingPoint", ".5", {}},
                                           NumberTextCase{"SignBehind", "5-", {}},
                                           NumberTextCase{"SignInBetween", "1-0", {}}),
                         [](const auto &param) { return param.param.name; });

namespace {

// The ways of leaving the edit that store the share.
enum class Route { PageChange, MenuBar, Close };

struct ShareRangeCase
{
    std::string name;
    Route route;
    QString typed;
    QString refusal; // empty: stored
};

class ShareRange
    : public ShareInput
    , public ::testing::WithParamInterface<ShareRangeCase>
{
protected:
    void store(Route route)
    {
        switch (route) {
        case Route::PageChange:
            press(Qt::Key_PageUp);
            break;
        case Route::MenuBar:
            // Alt moves to the menu bar, which stores the share. Hiding the menu afterwards keeps
            // an open popup from holding the keyboard for the rest of the test.
            press(Qt::Key_Alt);
            window->Aangifte1->hide();
            break;
        case Route::Close:
            press(Qt::Key_F12);
            break;
        }
        QCoreApplication::processEvents();
    }
};

} // namespace

// Each place that stores the share refuses one outside 0 to 100 % with its text, and stores
// nothing; the bounds themselves are stored.
TEST_P(ShareRange, EveryPlaceThatStoresTheShareKeepsItWithinZeroToHundred)
{
    const ShareRangeCase &c = GetParam();
    typeShare(c.typed);

    store(c.route);

    if (c.refusal.isEmpty()) {
        EXPECT_EQ(dialogs.texts(), QStringList());
        // The accepted cases are the whole numbers 0 and 100, which read the same typed and
        // stored, so the typed text serves as the expected one.
        EXPECT_EQ(storedShare(), QStringList{c.typed});
        EXPECT_EQ(window->isVisible(), c.route != Route::Close);
        return;
    }
    // An ASSERT, because front() needs at least one message. Only the end of the text is compared,
    // which leaves room for words put before it.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().front().endsWith(c.refusal))
        << dialogs.texts().front().toStdString();
    EXPECT_EQ(storedShare(), QStringList());
    EXPECT_TRUE(
        db.scalar("SELECT GIFTEN_AANDEELPAR FROM Tot_Pga WHERE ID = ?", {taxpayer}).isNull());
    // A refused share also stops the close: the window stays open with the typed text still in the
    // edit, ready to be corrected.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->DBEdit4->text(), c.typed);
    module.Tbl_Pga_GiftenAlg->cancel(); // the refused share would stop the fixture's close too
}

// Three routes times four values: one below the range, one above it, and both bounds, which are
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Window, ShareRange,
    ::testing::Values(ShareRangeCase{"PageChangeBelowZero", Route::PageChange, "-10", belowZero},
                      ShareRangeCase{"PageChangeAboveHundred", Route::PageChange, "150", tooHigh},
                      ShareRangeCase{"PageChangeZero", Route::PageChange, "0", {}},
                      ShareRangeCase{"PageChangeHundred", Route::PageChange, "100", {}},
                      ShareRangeCase{"MenuBarBelowZero", Route::MenuBar, "-10", belowZero},
                      ShareRangeCase{"MenuBarAboveHundred", Route::MenuBar, "150", tooHigh},
                      ShareRangeCase{"MenuBarZero", Route::MenuBar, "0", {}},
                      ShareRangeCase{"MenuBarHundred", Route::MenuBar, "100", {}},
                      ShareRangeCase{"CloseBelowZero", Route::Close, "-10", belowZero},
                      ShareRangeCase{"CloseAboveHundred", Route::Close, "150", tooHigh},
                      ShareRangeCase{"CloseZero", Route::Close, "0", {}},
                      ShareRangeCase{"CloseHundred", Route::Close, "100", {}}),
    [](const auto &param) { return param.param.name; });

namespace {

struct ShareBoundCase
{
    std::string name;
    QString typed;
    QString refusal; // empty: stored
    QString stored;  // in Pga_GiftenAlg
};

class ShareBound
    : public ShareInput
    , public ::testing::WithParamInterface<ShareBoundCase>
{
};

} // namespace

// The bounds hold for the share as typed, not rounded to whole percents first.
TEST_P(ShareBound, TheShareIsWithinZeroToHundredAsTyped)
{
    const ShareBoundCase &c = GetParam();
    typeShare(c.typed);

    press(Qt::Key_PageUp);

    EXPECT_EQ(window->DBEdit4->text(), c.typed);
    if (!c.refusal.isEmpty()) {
        // The whole text is compared here, so on a page change nothing may stand before the
        // refusal.
        EXPECT_EQ(dialogs.texts(), QStringList{c.refusal});
        EXPECT_EQ(storedShare(), QStringList());
        module.Tbl_Pga_GiftenAlg->cancel(); // the refused share would stop the fixture's close
        return;
    }
    // Read before the window closes, which shows that the page change itself stored the share.
    EXPECT_EQ(storedShare(), QStringList{c.stored});
    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(db.rows("SELECT GIFTEN_AANDEELPAR FROM Tot_Pga WHERE ID = ?", {taxpayer}),
              QStringList{c.stored});
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// 100,4 and -0,4 would become 100 and 0 if rounded to whole percents, and so pass. The cases one
// ten-thousandth outside the range also catch a rounding to two or three decimals.
INSTANTIATE_TEST_SUITE_P(
    Window, ShareBound,
    ::testing::Values(ShareBoundCase{"Hundred", "100", {}, "100"},
                      ShareBoundCase{"Zero", "0", {}, "0"},
                      ShareBoundCase{"TwelveAndAHalf", "12,5", {}, "12.5"},
                      ShareBoundCase{"JustOverHundred", "100,4", tooHigh, {}},
                      ShareBoundCase{"JustBelowZero", "-0,4", belowZero, {}},
                      ShareBoundCase{"TenThousandthOverHundred", "100,0001", tooHigh, {}},
                      ShareBoundCase{"TenThousandthBelowZero", "-0,0001", belowZero, {}}),
    [](const auto &param) { return param.param.name; });
