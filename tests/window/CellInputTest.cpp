#include "CaseName.h"
#include "TotalsInvariant.h"
#include "WindowFixture.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridInplaceEdit.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

struct WidthCase
{
    std::string name;
    QStringList typed;   // CAT, OMSCHRIJVING, BEDRAG
    int pastedInto = -1; // the column the clipboard is pasted into before typing
    QString clipboard;
    QString stored; // CAT|OMSCHRIJVING|BEDRAG|AANGEVER
};

class CellInput
    : public WindowFixture
    , public ::testing::WithParamInterface<WidthCase>
{
protected:
    // Ctrl+V as the X server sends it: with the control character as its text.
    void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_F2); // opens the cell editor
        QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_V, QStringLiteral("\x16"),
                            Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
};

const QString kerk70 = "Kerk " + QString("kerk ").repeated(13);

} // namespace

// Typing and pasting stop quietly at the field's width, and a pasted text passes the column's
// key filter as typed keys do, so each line stored is one the totals count as the grid shows
// it.
TEST_P(CellInput, TypedAndPastedTextStopsAtTheWidthAndTheFilter)
{
    const WidthCase &c = GetParam();
    openWindow();
    ASSERT_TRUE(find<DataGrid>("DBGrid_Giften")->holdsFocus());
    press(Qt::Key_Insert);
    for (int column = 0; column < 3; ++column) {
        if (column == c.pastedInto)
            paste(c.clipboard);
        type(c.typed[column]);
        if (column < 2)
            press(Qt::Key_Return);
    }
    press(Qt::Key_F12);

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(storedLines(), QStringList{c.stored});
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

INSTANTIATE_TEST_SUITE_P(
    Window, CellInput,
    ::testing::Values(
        WidthCase{"CategoryTypedTwice", {"11", "kerk", "70"}, -1, {}, "1|Kerk|70|1"},
        WidthCase{"CategoryTwoThenOne", {"21", "kerk", "70"}, -1, {}, "2|Kerk|70|1"},
        WidthCase{"CategoryPasted", {"", "kerk", "70"}, 0, "12", "1|Kerk|70|1"},
        WidthCase{"DescriptionOf70", {"1", kerk70.toLower(), "70"}, -1, {}, "1|" + kerk70 + "|70|1"},
        WidthCase{"DescriptionOf80",
                  {"1", QString("kerk ").repeated(16), "70"},
                  -1,
                  {},
                  "1|" + kerk70 + "|70|1"},
        WidthCase{"DescriptionPasted120",
                  {"1", "", "70"},
                  1,
                  QString("Giro ").repeated(24),
                  "1|" + QString("Giro ").repeated(14) + "|70|1"},
        WidthCase{"DescriptionPastedThenTyped",
                  {"1", "xyz", "70"},
                  1,
                  QString(68, u'p'),
                  "1|" + QString(68, u'p') + "xy|70|1"},
        WidthCase{"CategoryPastedOutsideTheFilter", {"2", "kerk", "70"}, 0, "3", "2|Kerk|70|1"},
        WidthCase{"AmountPastedWithAComma", {"1", "kerk", "70"}, 2, "1,5", "1|Kerk|70|1"},
        WidthCase{"AmountPastedWhole", {"1", "kerk", ""}, 2, "1500", "1|Kerk|1500|1"}),
    caseName<WidthCase>);

using CellInputTest = WindowFixture;

// A description stored longer than its field shows whole; changed and still too long, the
// close refuses it with its message, keeps what was typed, stores nothing and stays open.
TEST_F(CellInputTest, AStoredTextTooLongIsRefusedWhenChangedAndKept)
{
    const QString stored = QString(80, u'o');
    db.addGift(taxpayer, "1", 70.0, stored);
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 70 WHERE ID = ?", {taxpayer});
    openWindow();
    auto *grid = find<DataGrid>("DBGrid_Giften");
    press(Qt::Key_Right);
    press(Qt::Key_F2);
    ASSERT_EQ(grid->inplaceEditor()->text(), stored);
    press(Qt::Key_End);
    press(Qt::Key_Backspace);
    type("kk");

    press(Qt::Key_F12);

    const QString typed = QString(79, u'o') + "k";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Veld OMSCHRIJVING kan ten hoogste 70 tekens bevatten."});
    EXPECT_EQ(grid->inplaceEditor()->text(), typed);
    EXPECT_EQ(storedLines(), QStringList{"1|" + stored + "|70|1"});
    EXPECT_TRUE(db.rows("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {taxpayer}).isEmpty());

    dialogs.clear();
    for (int i = 0; i < 10; ++i)
        press(Qt::Key_Backspace);
    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(storedLines(), QStringList{"1|" + typed.left(70) + "|70|1"});
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}
