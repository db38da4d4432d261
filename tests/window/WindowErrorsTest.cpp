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

enum class Focus { ShareEdit, GridWithEditor, GridWithoutEditor };

struct ErrorCase
{
    std::string name;
    Focus focus;
    // Raises the error with the focus in place; empty: the share edit's own conversion.
    std::function<void()> raise;
    bool repaired;
    QString shown; // empty: nothing shown
};

class WindowErrorsTest : public WindowFixture, public ::testing::WithParamInterface<ErrorCase>
{
protected:
    // The focused control and the field it shows, holding a value.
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
        grid->setSelectedIndex(2);
        if (focus == Focus::GridWithEditor) {
            type("5"); // opens the cell editor and puts the row into edit
            press(Qt::Key_Escape); // undoes the cell: the grid itself has the focus again
        }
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
        type("12,5,3");
        window->PageControl1->setFocus(); // leaving the edit converts its text
        QCoreApplication::processEvents();
    }

    EXPECT_EQ(field->isNull(), c.repaired);
    if (painted)
        EXPECT_EQ(painted->palette().color(QPalette::Base) == red, c.repaired);
    if (c.repaired) {
        EXPECT_TRUE(static_cast<const QLineEdit *>(painted)->text().isEmpty());
        EXPECT_EQ(focused(), focus);
    }
    EXPECT_EQ(dialogs.texts(), c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowErrorsTest,
    ::testing::Values(
        ErrorCase{"PlainErrorInTheShareEdit", Focus::ShareEdit,
                  [] { throw Exception(QStringLiteral("Aandeel onbekend")); }, false,
                  "Aandeel onbekend."},
        ErrorCase{"PlainErrorEndingInABlank", Focus::ShareEdit,
                  [] { throw Exception(QStringLiteral("Gebruik escape toets ")); }, false,
                  "Gebruik escape toets "},
        ErrorCase{"DatabaseErrorWithTheGridFocused", Focus::GridWithEditor,
                  [] { throw EngineError(QStringLiteral("Tabel is vergrendeld")); }, false,
                  "Tabel is vergrendeld."},
        ErrorCase{"ConversionBeforeTheGridHasACellEditor", Focus::GridWithoutEditor,
                  [] { throw EConvertError(QStringLiteral("Geen bedrag")); }, false,
                  "Geen bedrag."}),
    [](const auto &param) { return param.param.name; });
