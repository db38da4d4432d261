#include "WindowFixture.h"

#include "platform/EConvertError.h"
#include "platform/Exception.h"
#include "platform/Guard.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridInplaceEdit.h"
#include "window/PageControl.h"

#include <functional>

namespace {

const QColor red(0xFF, 0x00, 0x00);

enum class Focus { ShareEdit, CellEditor, GridWithEditor, GridWithoutEditor };

struct ErrorCase
{
    std::string name;
    Focus focus;
    // Raises the error with the focus in place; empty: typed into the share edit, left.
    std::function<void()> raise;
    bool fieldCleared;
    bool red;      // the control, or the grid's cell editor, red and empty
    QString shown; // empty: nothing shown
    QString typed = {};
};

class WindowErrorsTest
    : public WindowFixture
    , public ::testing::WithParamInterface<ErrorCase>
{
protected:
    // The control painted by a repair and the field it shows, holding a value.
    std::pair<QWidget *, Field *> focusOn(Focus focus)
    {
        if (focus == Focus::ShareEdit) {
            window->PageControl1->selectPage(1);
            window->DBEdit4->setFocus();
            QCoreApplication::processEvents();
            return {window->DBEdit4, window->DBEdit4->field()};
        }
        DataGrid *grid = window->DBGrid_Giften;
        grid->setFocus();
        if (focus == Focus::GridWithEditor) {
            grid->setSelectedIndex(1);
            type("x");             // opens the cell editor and puts the row into edit
            press(Qt::Key_Return); // stores the cell: the grid itself has the focus, on BEDRAG
            EXPECT_EQ(focused(), grid);
        }
        grid->setSelectedIndex(2);
        if (focus == Focus::CellEditor)
            type("5"); // the cell editor has the focus
        return {grid->inplaceEditor(), grid->selectedField()};
    }
};

} // namespace

TEST_P(WindowErrorsTest, InputErrorsAreRepairedQuietlyAndOthersShown)
{
    const ErrorCase &c = GetParam();
    db.addGift(taxpayer, "1", 100.0);
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 40, '1')",
            {taxpayer});
    openWindow();
    const auto [painted, field] = focusOn(c.focus);
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->isNull());
    const QWidget *focus = focused();

    if (c.raise) {
        Guard::run(c.raise);
    } else {
        type(c.typed);
        window->PageControl1->setFocus(); // leaving the edit converts its text
        QCoreApplication::processEvents();
    }

    EXPECT_EQ(field->isNull(), c.fieldCleared);
    if (painted) {
        EXPECT_EQ(painted->palette().color(QPalette::Base) == red, c.red);
    }
    if (c.red) {
        EXPECT_TRUE(static_cast<const QLineEdit *>(painted)->text().isEmpty());
        EXPECT_EQ(focused(), focus);
    }
    EXPECT_EQ(dialogs.texts(), c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowErrorsTest,
    ::testing::Values(ErrorCase{"ShareWithTwoCommas", Focus::ShareEdit, {}, true, true, {}, "12,5,3"},
                      ErrorCase{"ShareOfAMinusAlone", Focus::ShareEdit, {}, true, true, {}, "-"},
                      ErrorCase{"PlainErrorInTheShareEdit", Focus::ShareEdit,
                                [] { throw Exception(QStringLiteral("Aandeel onbekend")); }, false,
                                false, "Aandeel onbekend."},
                      ErrorCase{"PlainErrorEndingInABlank", Focus::ShareEdit,
                                [] { throw Exception(QStringLiteral("Gebruik escape toets ")); },
                                false, false, "Gebruik escape toets "},
                      ErrorCase{"ConversionInTheCellEditor",
                                Focus::CellEditor,
                                [] { throw EConvertError(QStringLiteral("Geen bedrag")); },
                                false,
                                true,
                                {}},
                      ErrorCase{"PlainErrorInTheCellEditor", Focus::CellEditor,
                                [] { throw Exception(QStringLiteral("Fout in de cel")); }, false,
                                false, "Fout in de cel."},
                      ErrorCase{"ConversionWithTheGridFocused",
                                Focus::GridWithEditor,
                                [] { throw EConvertError(QStringLiteral("Geen bedrag")); },
                                true,
                                true,
                                {}},
                      ErrorCase{"DatabaseErrorWithTheGridFocused", Focus::GridWithEditor,
                                [] { throw EngineError(QStringLiteral("Tabel is vergrendeld")); },
                                false, false, "Tabel is vergrendeld."},
                      ErrorCase{"ConversionBeforeTheGridHasACellEditor", Focus::GridWithoutEditor,
                                [] { throw EConvertError(QStringLiteral("Geen bedrag")); }, false,
                                false, "Geen bedrag."}),
    [](const auto &param) { return param.param.name; });

namespace {

// Another program holds the database's write lock: the store that an event asks for fails,
// and its report waits until the event has returned to the event loop.
class DeferredReportTest : public WindowFixture
{
protected:
    DeferredReportTest()
    {
        db.addGift(taxpayer, "1", 10.0);
        db.addGift(taxpayer, "2", 20.0, "kerk");
    }

    // Sends the event and lets it return, then what was shown during it; then delivers what
    // the event left for the event loop.
    QStringList shownDuring(const std::function<void()> &sendEvent)
    {
        dialogs.clear();
        db.holdWriteLock();
        sendEvent();
        QStringList shown;
        for (const RecordedMessage &m : dialogs.shownSoFar())
            shown << m.text;
        QCoreApplication::processEvents();
        db.exec("ROLLBACK");
        return shown;
    }

    const QString locked = TempDatabase::lockedText() + ".";
};

} // namespace

// PageUp from the share page, a real key through the window's key handler: the share's store
// fails and is reported once, after the key, the page and the typed share kept; once the lock
// is gone the same key stores it.
TEST_F(DeferredReportTest, AFailingKeyHandlerReportsAfterTheKey)
{
    openWindow();
    press(Qt::Key_PageDown);
    type("30");
    ASSERT_EQ(focused(), window->DBEdit4);

    const QStringList during = shownDuring(
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp); });

    EXPECT_EQ(during, QStringList());
    EXPECT_EQ(dialogs.texts(), QStringList{locked});
    EXPECT_EQ(pageIndex(), 1);
    EXPECT_EQ(window->DBEdit4->text(), "30");
    EXPECT_EQ(db.rows("SELECT AANDEELPARTNER FROM Pga_GiftenAlg WHERE ID = ?", {taxpayer}),
              QStringList());

    dialogs.clear();
    press(Qt::Key_PageUp);
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(pageIndex(), 0);
    EXPECT_EQ(db.rows("SELECT AANDEELPARTNER FROM Pga_GiftenAlg WHERE ID = ?", {taxpayer}),
              QStringList{"30"});
}

// A click on another row reaches the grid's slot of the current cell, whose store of the
// changed row fails: the post's own message comes during the click, the error's report after
// it; the row keeps what was typed, and nothing half is stored.
TEST_F(DeferredReportTest, AFailingSlotReportsAfterTheSignal)
{
    openWindow();
    DataGrid *grid = window->DBGrid_Giften;
    grid->setFocus();
    grid->setSelectedIndex(2);
    type("15");
    ASSERT_EQ(grid->currentIndex().row(), 1); // the window starts on the last line
    const QPoint firstRow = grid->visualRect(grid->model()->index(0, 2)).center();

    const QStringList during = shownDuring(
        [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, firstRow); });

    EXPECT_EQ(during, QStringList{"Fout bij opslaan (Giften)/Pga "});
    EXPECT_EQ(dialogs.texts(), QStringList({"Fout bij opslaan (Giften)/Pga ", locked}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(module.Tbl_Pga_Giften->state(), DataSetState::Edit);
    EXPECT_EQ(storedLines(), QStringList({"1|gift|10|1", "2|kerk|20|1"}));

    dialogs.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, firstRow);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(storedLines(), QStringList({"1|gift|10|1", "2|kerk|15|1"}));
}
