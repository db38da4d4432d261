#include "WindowFixture.h"

#include "platform/EConvertError.h"
#include "platform/Exception.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridInplaceEdit.h"
#include "platform/ui/Guard.h"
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
    bool red; // the control, or the grid's cell editor, red and empty
    QString shown; // empty: nothing shown
    QString typed = {};
};

class WindowErrorsTest : public WindowFixture, public ::testing::WithParamInterface<ErrorCase>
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
            type("x"); // opens the cell editor and puts the row into edit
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
    ::testing::Values(
        ErrorCase{"ShareWithTwoCommas", Focus::ShareEdit, {}, true, true, {}, "12,5,3"},
        ErrorCase{"ShareOfAMinusAlone", Focus::ShareEdit, {}, true, true, {}, "-"},
        ErrorCase{"PlainErrorInTheShareEdit", Focus::ShareEdit,
                  [] { throw Exception(QStringLiteral("Aandeel onbekend")); }, false, false,
                  "Aandeel onbekend."},
        ErrorCase{"PlainErrorEndingInABlank", Focus::ShareEdit,
                  [] { throw Exception(QStringLiteral("Gebruik escape toets ")); }, false, false,
                  "Gebruik escape toets "},
        ErrorCase{"ConversionInTheCellEditor", Focus::CellEditor,
                  [] { throw EConvertError(QStringLiteral("Geen bedrag")); }, false, true, {}},
        ErrorCase{"PlainErrorInTheCellEditor", Focus::CellEditor,
                  [] { throw Exception(QStringLiteral("Fout in de cel")); }, false, false,
                  "Fout in de cel."},
        ErrorCase{"ConversionWithTheGridFocused", Focus::GridWithEditor,
                  [] { throw EConvertError(QStringLiteral("Geen bedrag")); }, true, true, {}},
        ErrorCase{"DatabaseErrorWithTheGridFocused", Focus::GridWithEditor,
                  [] { throw EngineError(QStringLiteral("Tabel is vergrendeld")); }, false, false,
                  "Tabel is vergrendeld."},
        ErrorCase{"ConversionBeforeTheGridHasACellEditor", Focus::GridWithoutEditor,
                  [] { throw EConvertError(QStringLiteral("Geen bedrag")); }, false,
                  false, "Geen bedrag."}),
    [](const auto &param) { return param.param.name; });
