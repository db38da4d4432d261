/*
 * Opens the window on a few database rows and checks the total fields of the overview page: the
 * line and plus sign painted beside one of them, the split of the total between taxpayer and
 * partner, their style, focus and refusal of typing. The rows are written before openWindow,
 * because the tests look at what the window shows for stored data. A page is shown before its
 * controls are looked up. Where the stored result matters, it is read back with SQL after F12 has
 * closed the window.
 */
#include "TotalsInvariant.h"
#include "WindowFixture.h"

#include "../controls/Pictures.h"
#include "controls/OpaqueText.h"
#include "controls/SansSerifFace.h"
#include "controls/SumLineDBEdit.h"
#include "platform/ui/DataEdit.h"
#include "window/PageControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

using OverviewPartsTest = WindowFixture;

namespace {

const QString white = QStringLiteral("#ffffff");
const QString panelBlue = QStringLiteral("#006a9d");

} // namespace

// The value arriving turns the marks white; they lie at the edit's layout values: the line
// 5 below it from 2 right of its left edge to 5 beyond its right edge, the "+" 12 beyond
// its right edge with its top 22 above its bottom, on the panel's blue.
TEST_F(OverviewPartsTest, SumLineMarksUnderThePeriodicGiftsAreWhiteOnThePanel)
{
    // The totals row is set by hand to agree with the two lines: 100 for category 1 and 50 for
    // category 2. The edit under test shows the second.
    db.addGift(taxpayer, "1", 100.0);
    db.addGift(taxpayer, "2", 50.0);
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 100, GIFTEN_PU = 50 WHERE ID = ?", {taxpayer});
    openWindow();
    window->PageControl1->selectPage(2);
    auto *edit = find<TDBLineEdit>("DBLineEdit1");
    EXPECT_EQ(edit->text(), "50");
    EXPECT_EQ(edit->LineColor(), QColor(Qt::white));
    EXPECT_EQ(edit->LineAfstand(), 5);
    EXPECT_EQ(edit->LineDikte(), 0);

    auto *panel = find<QWidget>("Panel_Overzicht");
    Pictures::grab(*edit);
    Pictures::settle();
    // The panel is grabbed and not the edit, because the marks lie outside the edit's own
    // rectangle.
    const QImage image = Pictures::grab(*panel);
    const QRect bounds = edit->geometry();
    // y plus height is the first row below the edit, so the offset counts from there: an edit at y
    // 100 with height 21 ends on row 120 and has its line on row 126.
    const int lineY = bounds.y() + bounds.height() + 5;
    // The search area reaches past the expected line on each side, so a line that is too long, too
    // thick or a few pixels off changes the extent found instead of being cut to fit.
    const QRect line = Pictures::extent(image,
                                        QRect(bounds.x() - 5, lineY - 3, bounds.width() + 15, 7),
                                        white);
    // Both corner points belong to the rectangle, so equal y values demand a line exactly one
    // pixel high. Its right end, right() + 6, is x + width + 5.
    EXPECT_EQ(line, QRect(QPoint(bounds.x() + 2, lineY), QPoint(bounds.right() + 6, lineY)));

    // QRect's right() and bottom() name the last pixel inside, hence the + 1 before the distances
    // of 12 and 22 are applied.
    const QPoint signTopLeft(bounds.right() + 1 + 12, bounds.bottom() + 1 - 22);
    QFont signFont = SansSerifFace::font(SansSerifFace::pixelsForPoints(14), false);
    const QRect signCell = OpaqueText::cell(signFont, signTopLeft, QStringLiteral("+"));
    EXPECT_FALSE(Pictures::extent(image, signCell, white).isEmpty());
    // The corners of the sign's cell must keep the panel's colour: a sign painted on a filled box
    // of its own would fail here.
    EXPECT_EQ(Pictures::at(image, signCell.topLeft()), panelBlue);
    EXPECT_EQ(Pictures::at(image, signCell.bottomRight()), panelBlue);
}

namespace {

// One gift total and its expected split. The two part texts are expected even where shown is
// false, since hiding the fields does not empty them.
struct PartsCase
{
    std::string name;
    QString fiscaalPartner;
    double share;
    double normal;
    double periodic;
    bool shown;
    QString taxpayerPart;
    QString partnerPart;
};

class PartnerPartsTest
    : public WindowFixture
    , public ::testing::WithParamInterface<PartsCase>
{
};

} // namespace

TEST_P(PartnerPartsTest, ShowsTheTwoPartsOfTheTotalForAFiscalPartner)
{
    const PartsCase &c = GetParam();
    db.exec("UPDATE Belplichtige SET FISCAAL_PARTNER = ? WHERE ID = ?",
            {c.fiscaalPartner, taxpayer});
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, ?, '1')",
            {taxpayer, c.share});
    db.addGift(taxpayer, "1", c.normal);
    db.addGift(taxpayer, "2", c.periodic);
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = ?, GIFTEN_PU = ? WHERE ID = ?",
            {c.normal, c.periodic, taxpayer});
    openWindow();
    window->PageControl1->selectPage(2);

    auto *taxpayerLabel = find<QLabel>("Label7");
    auto *partnerLabel = find<QLabel>("Label8");
    auto *taxpayerPart = find<DataEdit>("DBEdit6");
    auto *partnerPart = find<DataEdit>("DBEdit7");
    // The list type is spelled out because labels and edits are different pointer types, from
    // which the loop could not deduce a common one.
    for (QWidget *part :
         std::initializer_list<QWidget *>{taxpayerLabel, partnerLabel, taxpayerPart, partnerPart})
        EXPECT_EQ(part->isVisible(), c.shown) << part->objectName().toStdString();
    EXPECT_EQ(taxpayerLabel->text(), "Aandeel belastingplichtige   ");
    EXPECT_EQ(partnerLabel->text(), "Aandeel partner   ");
    EXPECT_EQ(taxpayerPart->text(), c.taxpayerPart);
    EXPECT_EQ(partnerPart->text(), c.partnerPart);
    EXPECT_TRUE(taxpayerPart->isReadOnly());
    EXPECT_TRUE(partnerPart->isReadOnly());
}

// The partner gets the share and the taxpayer the rest: 30% of 300 + 90 is 117, leaving 273; 25%
// of 400 is 100, leaving 300. The last two cases have the same amounts as the first, so visibility
// is the one thing that differs: a capital J is needed, and a small j counts as no partner.
INSTANTIATE_TEST_SUITE_P(
    Window, PartnerPartsTest,
    ::testing::Values(PartsCase{"ThirtyPercentOf390", "J", 30, 300, 90, true, "273", "117"},
                      PartsCase{"QuarterOf400", "J", 25, 400, 0, true, "300", "100"},
                      PartsCase{"LowerCaseJ", "j", 30, 300, 90, false, "273", "117"},
                      PartsCase{"NoPartner", "N", 30, 300, 90, false, "273", "117"}),
    [](const auto &param) { return param.param.name; });

// Below the total, in the totals' look, the labels clear of the values.
TEST_F(OverviewPartsTest, PartnerPartsSitBelowTheTotalInItsStyle)
{
    openWindow();
    // The overview is built when it is first about to be shown, so its controls can be looked up
    // only after this.
    showEveryPage();
    auto *total = find<DataEdit>("DBEdit5");
    // Moves down with the loop: DBEdit6 must start below the total, then DBEdit7 below DBEdit6.
    QWidget *above = total;
    for (auto [labelName, editName] :
         {std::pair{"Label7", "DBEdit6"}, std::pair{"Label8", "DBEdit7"}}) {
        SCOPED_TRACE(editName);
        auto *label = find<QLabel>(labelName);
        auto *edit = find<DataEdit>(editName);
        EXPECT_GT(edit->y(), above->geometry().bottom());
        EXPECT_EQ(edit->size(), total->size());
        EXPECT_LT(label->geometry().right(), edit->x());
        EXPECT_EQ(edit->font(), total->font());
        EXPECT_EQ(edit->palette().color(QPalette::Text), total->palette().color(QPalette::Text));
        EXPECT_EQ(edit->palette().color(QPalette::Base), total->palette().color(QPalette::Base));
        EXPECT_EQ(edit->hasFrame(), total->hasFrame());
        EXPECT_EQ(label->font(), find<QLabel>("Label6")->font());
        above = edit;
    }
}

// The value fields keep their text unselected when a key gives them the focus; the share
// edit selects its own. (The two totals hand the focus on to the tabs at once.)
TEST_F(OverviewPartsTest, OnlyTheShareEditSelectsItsTextOnTheFocus)
{
    // Both fields need a value for this test: the gifts total gets 50 and the share 40.
    db.exec("UPDATE Tot_Pga SET GIFTEN_PU = 50 WHERE ID = ?", {taxpayer});
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 40, '1')",
            {taxpayer});
    openWindow();
    for (auto [name, page, selects] :
         {std::tuple{"DBLineEdit1", 2, false}, std::tuple{"DBEdit4", 1, true}}) {
        window->PageControl1->selectPage(page);
        // Takes the focus away from the page's controls first, so that the edit really receives it
        // below; setting the focus on a control that already has it sends no focus event.
        window->PageControl1->setFocus();
        auto *edit = find<DataEdit>(name);
        // An empty field can have no selection, so without this the unselected case would pass for
        // the wrong reason.
        ASSERT_FALSE(edit->text().isEmpty()) << name;
        // A QLineEdit selects its whole text by itself when the Tab key brings the focus, so this
        // reason puts the expected false to the test.
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(focused(), edit) << name;
        EXPECT_EQ(edit->hasSelectedText(), selects) << name;
    }
}

// The periodic gifts' total is the recalculation's: keys typed into it change nothing, and
// the host reads the total of the lines.
TEST_F(OverviewPartsTest, TheSumLineEditOfThePeriodicGiftsTakesNoTyping)
{
    db.addGift(taxpayer, "1", 345.5);
    db.addGift(taxpayer, "2", 1200.0);
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 345.5, GIFTEN_PU = 1200 WHERE ID = ?", {taxpayer});
    openWindow();
    window->PageControl1->selectPage(2);
    auto *edit = find<DataEdit>("DBLineEdit1");
    edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(focused(), edit);
    const QString shown = edit->text();

    // Goes through the usual ways to change a field: one Backspace per character from the end,
    // digits, Delete at the start and a paste. In an editable field each would leave a trace.
    press(Qt::Key_End);
    for (int i = 0; i < shown.size(); ++i)
        press(Qt::Key_Backspace);
    type("5000");
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    QGuiApplication::clipboard()->setText("9");
    press(Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(edit->text(), shown);
    // The text alone would not show an edit that was made and then undone; a QLineEdit also marks
    // itself modified on input by the user.
    EXPECT_FALSE(edit->isModified());
    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(db.rows("SELECT GIFTEN_PU FROM Tot_Pga WHERE ID = ?", {taxpayer}),
              QStringList{"1200"});
    // 345.5 + 1200: the sum of the two gift lines, with nothing of the typed 5000 or the pasted 9.
    EXPECT_EQ(db.scalar("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {taxpayer}), 1545.5);
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}
