/*
 * Paints the gift grid and its header into images and reads single pixels from them, then checks
 * the text of the memo that goes with the grid. The grid tests share three gift lines stored
 * before the window opens, and put the table, the selected column and the focus in a given state
 * before taking a picture. The memo tests set the threshold in the totals row before opening the
 * window, since it is shown from there, and paint the grid once before reading the text.
 */
#include "WindowFixture.h"

#include "../controls/Pictures.h"
#include "platform/db/Table.h"
#include "platform/ui/DataGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <cstdlib>

using GiftGridPaintingTest = WindowFixture;

namespace {

const QString white = QStringLiteral("#ffffff");
const QString red = QStringLiteral("#ff0000");

// Three gift lines: an amount, a negative amount and a zero amount.
class GiftGridFixture : public WindowFixture
{
protected:
    void SetUp() override
    {
        // These become rows 0, 1 and 2 of the grid, and the cases below name the lines by those
        // numbers: row 1 is the negative amount, row 2 the zero.
        db.addGift(taxpayer, "1", 10.0, "first");
        db.addGift(taxpayer, "1", -5.0, "negative");
        db.addGift(taxpayer, "2", 0.0, "zero");
        openWindow();
        grid = find<DataGrid>("DBGrid_Giften");
        // All three columns in sight, whatever the window's size.
        grid->horizontalHeader()->resizeSection(1, 300);
    }

    // The grid's cells painted afresh, and the place of one in that picture.
    QImage picture() { return Pictures::grab(*grid->viewport()); }
    // The rectangle is in the viewport's coordinates. It fits picture() because that grabs the
    // viewport alone, without the header above it.
    QRect cell(int row, int column) const
    {
        return grid->visualRect(grid->model()->index(row, column));
    }
    // Taken from the palette instead of a fixed black, so the checks hold under another colour
    // scheme.
    QString windowText() const { return grid->palette().color(QPalette::Text).name(); }
    // Some pixel of the cell has the colour, or nearly: glyph edges are smoothed.
    static bool inked(const QImage &image, const QRect &r, const QString &colour)
    {
        const QColor wanted(colour);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The distances of the three channels are added up. Against red, a smoothed pixel
                // #f01414 differs by 15 + 20 + 20 = 55 and counts as red, while white differs by
                // 510 and does not.
                if (std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green())
                        + std::abs(c.blue() - wanted.blue())
                    < 60)
                    return true;
            }
        return false;
    }

    DataGrid *grid = nullptr;
};

// One state of the grid and one cell looked at in it. The cell need not lie in the current row, so
// a case can also check that other rows keep their plain colours.
struct CellCase
{
    std::string name;
    int currentRow;
    bool editing;
    bool gridFocused;
    int row; // the cell looked at, in the column of BEDRAG when column is 2
    int column;
    QString background;
    QString text; // empty: the grid's text colour
};

class CellColourTest
    : public GiftGridFixture
    , public ::testing::WithParamInterface<CellCase>
{
};

} // namespace

// The selected column is OMSCHRIJVING (1); its cell in the current row is the focused cell
// while the grid holds the focus.
TEST_P(CellColourTest, PaintsTheCellInItsColours)
{
    const CellCase &c = GetParam();
    Table &gifts = *module.Tbl_Pga_Giften;
    // The move comes before edit(), which works on the current row.
    gifts.moveTo(c.currentRow);
    grid->setSelectedIndex(1);
    if (c.editing)
        gifts.edit();
    if (!c.gridFocused)
        find<QWidget>("PageControl1")->setFocus();
    // Handles what the focus change has queued before the picture is taken. The colours depend on
    // the focus, so the case stops here if it is not where the case wants it.
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->holdsFocus(), c.gridFocused);

    const QImage image = picture();
    const QRect r = cell(c.row, c.column);
    // Right of the text in text columns, left of it in the amount column.
    const QPoint empty = c.column == 2 ? QPoint(r.left() + 3, r.center().y())
                                       : QPoint(r.right() - 3, r.center().y());
    EXPECT_EQ(Pictures::at(image, empty), c.background);
    const QString text = c.text.isEmpty() ? windowText() : c.text;
    EXPECT_TRUE(inked(image, r, text)) << text.toStdString();
    // Colours other than red must also be free of red ink; this is what catches a negative amount
    // that reddens its whole line, or stays red in the current row.
    if (text != red) {
        EXPECT_FALSE(inked(image, r, red));
    }
}

// Several cases differ in one condition only. BrowseFocusedCell and
// UnfocusedGridWholeRowInRowColour both look at row 0, column 1; without the focus its background
// goes from #005e8a to #0072a8, the colour of the rest of the row.
INSTANTIATE_TEST_SUITE_P(
    Window, CellColourTest,
    ::testing::Values(
        CellCase{"BrowseCurrentRow", 0, false, true, 0, 0, "#0072a8", white},
        CellCase{"BrowseFocusedCell", 0, false, true, 0, 1, "#005e8a", white},
        CellCase{"EditCurrentRow", 0, true, true, 0, 2, "#c0c0c0", white},
        CellCase{"EditFocusedCell", 0, true, true, 0, 1, "#808080", white},
        CellCase{"UnfocusedGridWholeRowInRowColour", 0, false, false, 0, 1, "#0072a8", white},
        CellCase{"OtherRow", 0, false, true, 2, 1, white, ""},
        CellCase{"NegativeAmountRed", 0, false, true, 1, 2, white, red},
        CellCase{"NegativeLineTextColumnsPlain", 0, false, true, 1, 1, white, ""},
        CellCase{"NegativeLineCategoryPlain", 0, false, true, 1, 0, white, ""},
        CellCase{"NegativeAmountInCurrentRowWhite", 1, false, true, 1, 2, "#0072a8", white},
        CellCase{"ZeroAmountPlain", 0, false, true, 2, 2, white, ""}),
    [](const auto &param) { return param.param.name; });

TEST_F(GiftGridFixture, CurrentRowTurnsGreyWhileEditedAndBlueAgainAfterPostAndCancel)
{
    Table &gifts = *module.Tbl_Pga_Giften;
    grid->setSelectedIndex(1);
    const QRect current = cell(gifts.recNo(), 0);
    // A place in column 0, while column 1 is selected, so it shows the row's colour and not that
    // of the focused cell. It is worked out once and used for each picture, so the row must not
    // move when posted or cancelled.
    const QPoint rowPlace(current.right() - 3, current.center().y());
    EXPECT_EQ(Pictures::at(picture(), rowPlace), "#0072a8");

    gifts.edit();
    gifts.fieldByName("OMSCHRIJVING").setString("changed");
    EXPECT_EQ(Pictures::at(picture(), rowPlace), "#c0c0c0");
    gifts.post();
    EXPECT_EQ(Pictures::at(picture(), rowPlace), "#0072a8");

    // The first round left editing by post() with a changed field; this one leaves it by cancel()
    // with nothing changed.
    gifts.edit();
    EXPECT_EQ(Pictures::at(picture(), rowPlace), "#c0c0c0");
    gifts.cancel();
    EXPECT_EQ(Pictures::at(picture(), rowPlace), "#0072a8");
}

// Rows 20 high with a line under each and none between the columns; no row indicator; the
// titles bold white on their flat blue, BEDRAG's at the right.
TEST_F(GiftGridFixture, LaysOutRowsAndTitles)
{
    // 20 high unless the scaled cell font needs more room.
    EXPECT_EQ(cell(0, 1).height(), std::max(20, QFontMetrics(grid->font()).height() + 4));
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
    const QImage image = picture();
    const QRect r = cell(0, 1);
    // The line is the cell's lowest pixel row: that one must not be white, the one above it must
    // be. White at the left and right edges shows that no line parts the columns. Row 0 must not
    // be the current row here, as its background would be blue.
    EXPECT_NE(Pictures::at(image, {r.center().x(), r.bottom()}), white);
    EXPECT_EQ(Pictures::at(image, {r.center().x(), r.bottom() - 1}), white);
    EXPECT_EQ(Pictures::at(image, {r.right(), r.center().y()}), white);
    EXPECT_EQ(Pictures::at(image, {r.left(), r.center().y()}), white);

    QHeaderView *titles = grid->horizontalHeader();
    titles->resizeSection(1, 100);
    titles->resizeSection(2, 300);
    const QImage header = Pictures::grab(*titles);
    const int amount = titles->sectionPosition(2);
    const QRect amountTitle(amount, 0, titles->sectionSize(2), titles->height());
    // One point near the top and one near the bottom: the same colour at both is what tells a flat
    // title from a shaded one.
    for (QPoint place :
         {amountTitle.topLeft() + QPoint(3, 1), amountTitle.bottomLeft() + QPoint(3, -1)})
        EXPECT_EQ(Pictures::at(header, place), QString("#0080c0"));
    const QRect written = Pictures::extent(header, amountTitle, white);
    ASSERT_FALSE(written.isEmpty());
    // The title stands at the right if the space before its lettering is wider than the space
    // after it. The column was widened to 300 to make the two differ clearly.
    EXPECT_GT(written.left() - amountTitle.left(), amountTitle.right() - written.right());
    EXPECT_TRUE(titles->font().bold());
}

namespace {

struct MemoCase
{
    std::string name;
    bool totalsRow;
    // A default QVariant stands for an empty threshold. It is not used when totalsRow is false.
    QVariant threshold;
    int column;
    QStringList hints;
    // Whole euros with a dot between the thousands: 12345.6 gives 12.346 and 1234.49 gives 1.234.
    QString shown;
};

class MemoTest
    : public WindowFixture
    , public ::testing::WithParamInterface<MemoCase>
{
};

const QStringList categoryHints{"Categorie 1 = Normale giften",
                                "Categorie 2 = Giften in vorm van periodieke uitkering"};

} // namespace

TEST_P(MemoTest, ShowsTheThresholdAndTheHintsOfTheSelectedColumn)
{
    const MemoCase &c = GetParam();
    // The fixture brings a totals row of its own; with it gone, the case alone decides whether
    // there is one.
    db.exec("DELETE FROM Tot_Pga");
    if (c.totalsRow)
        db.addTotals(taxpayer, c.threshold);
    db.addGift(taxpayer, "1", 10.0);
    openWindow();
    auto *grid = find<DataGrid>("DBGrid_Giften");
    grid->setSelectedIndex(c.column);
    Pictures::grab(*grid->viewport());

    const QStringList lines = QStringList{"> Op basis van het inkomen bedraagt de drempel: € "
                                          + c.shown}
                              + c.hints;
    EXPECT_EQ(find<QPlainTextEdit>("Memo_Giften")->toPlainText(), lines.join('\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Window, MemoTest,
    ::testing::Values(MemoCase{"CategoryRoundedUp", true, 12345.6, 0, categoryHints, "12.346"},
                      MemoCase{"DescriptionRoundedDown", true, 1234.49, 1, {"Omschrijving"}, "1.234"},
                      MemoCase{"AmountMillions", true, 2500000.0, 2, {"Bedrag"}, "2.500.000"},
                      MemoCase{"EmptyThreshold", true, QVariant(), 1, {"Omschrijving"}, "0"},
                      MemoCase{"NoTotalsRow", false, QVariant(), 2, {"Bedrag"}, "0"}),
    [](const auto &param) { return param.param.name; });

// The grid paints no cell, yet the threshold can be read before the first line exists.
TEST_F(GiftGridPaintingTest, MemoShowsTheThresholdWithoutGiftLines)
{
    db.exec("UPDATE Tot_Pga SET DR_GIFTEN = 12345.6 WHERE ID = ?", {taxpayer});
    openWindow();
    // No column is selected by this test, so the category hints expected are those of the column
    // the window starts in.
    Pictures::grab(*find<DataGrid>("DBGrid_Giften")->viewport());
    EXPECT_EQ(find<QPlainTextEdit>("Memo_Giften")->toPlainText(),
              QStringLiteral("> Op basis van het inkomen bedraagt de drempel: € 12.346\n"
                             "Categorie 1 = Normale giften\n"
                             "Categorie 2 = Giften in vorm van periodieke uitkering"));
}
