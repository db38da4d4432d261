/*
 * Checks whether an exception is repaired in the focused control or shown in an error box. Each
 * row of the outcome table joins a focus with a function that throws; the test catches the
 * exception, passes it to AppExceptionHandler with the control, and runs the report that comes
 * back, if any. Afterwards it inspects the control's text, field and colour and the messages that
 * ScriptedDialogs recorded. The control is a small implementation of FocusedControl over a real
 * QLineEdit, so effects can be read back. Separate tests cover the full stop added to messages and
 * the result of RecoverInputError.
 */
#include "support/ErrorReporting.h"
#include "ScriptedDialogs.h"
#include "platform/EConvertError.h"
#include "platform/EDBEditError.h"
#include "platform/db/EngineError.h"
#include "support/FocusedControl.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

using Kind = FocusedControl::Kind;

// A focused control over a real line edit (the control itself, or a grid's cell editor) and
// the value of the field it shows.
class Control : public FocusedControl
{
public:
    // Without an editor, clearing the text or setting the colour throws. With fieldFails, clearing
    // the field throws. Both let a repair fail halfway.
    Control(Kind kind, bool hasEditor, bool fieldFails)
        : m_kind(kind)
        , m_fieldFails(fieldFails)
    {
        // The editor starts with text, so finding it empty afterwards proves that it was cleared.
        if (hasEditor)
            editor = std::make_unique<QLineEdit>(QStringLiteral("12x"));
    }

    Kind kind() const override { return m_kind; }
    void clearEditorText() override { editorOrThrow().clear(); }
    void clearField() override
    {
        // Thrown before the field changes, so the field still holds 12 after a failed repair.
        if (m_fieldFails)
            throw EngineError(QStringLiteral("field is read-only"));
        // A default QVariant answers true to isNull(), which the test reads as a cleared field.
        field = QVariant();
    }
    void setBackgroundColor(QRgb color) override
    {
        // palette() gives the current colours; a changed copy has to be set again to take effect.
        // The call to editorOrThrow() also proves that editor is not null for the setPalette line.
        QPalette palette = editorOrThrow().palette();
        palette.setColor(QPalette::Base, QColor(color));
        editor->setPalette(palette);
    }

    bool isRed() const { return editor && editor->palette().color(QPalette::Base) == Qt::red; }

    std::unique_ptr<QLineEdit> editor;
    QVariant field = 12;

private:
    QLineEdit &editorOrThrow()
    {
        // This error comes from the repair itself. The row for a grid without a cell editor
        // expects the box to show the original "Fout.", not this text.
        if (!editor)
            throw EngineError(QStringLiteral("no cell editor"));
        return *editor;
    }

    Kind m_kind;
    bool m_fieldFails;
};

// A subclass that adds nothing. The table expects it to be shown in a cell editor where a plain
// EConvertError is repaired, so the handler must compare the exact type; matching on the base
// class would break that row.
class EConvertErrorOfItsOwn : public EConvertError
{
public:
    using EConvertError::EConvertError;
};

// DataEditFieldFails and GridNoEditor are an ordinary data edit and data grid whose repair throws.
enum class Focus { None, CellEditor, DataEdit, DataEditFieldFails, DataGrid, GridNoEditor, Other };

// The caller owns the control. A null result stands for no focused control and is passed on to the
// handler as such.
std::unique_ptr<Control> focused(Focus focus)
{
    switch (focus) {
    case Focus::None:
        return nullptr;
    case Focus::CellEditor:
        return std::make_unique<Control>(Kind::CellEditor, true, false);
    case Focus::DataEdit:
        return std::make_unique<Control>(Kind::DataEdit, true, false);
    case Focus::DataEditFieldFails:
        return std::make_unique<Control>(Kind::DataEdit, true, true);
    case Focus::DataGrid:
        return std::make_unique<Control>(Kind::DataGrid, true, false);
    case Focus::GridNoEditor:
        return std::make_unique<Control>(Kind::DataGrid, false, false);
    case Focus::Other:
        return std::make_unique<Control>(Kind::Other, true, false);
    }
    // Every enumerator returns above; this only gives the function a value on the remaining path.
    return nullptr;
}

using Raise = std::function<void()>;
// These functions all throw the same text without a full stop, so one expected box text, "Fout.",
// serves every row. They must stay above the table, which copies them during start-up.
const Raise plain = [] { throw Exception(QStringLiteral("Fout")); };
const Raise convert = [] { throw EConvertError(QStringLiteral("Fout")); };
const Raise editMask = [] { throw EDBEditError(QStringLiteral("Fout")); };
const Raise engine = [] { throw EngineError(QStringLiteral("Fout")); };
const Raise standard = [] { throw std::runtime_error("Fout"); };
const Raise derived = [] { throw EConvertErrorOfItsOwn(QStringLiteral("Fout")); };

// What one row throws, where the focus is, and what must have happened afterwards. In rows without
// a control the three flags about its state are not checked.
struct Outcome
{
    const char *what;
    Focus focus;
    Raise raise;
    bool editorCleared;
    bool fieldCleared;
    bool red;
    bool shown;
};

// The rule behind the rows: a conversion or edit mask error is repaired by clearing the text in a
// cell editor, the field in a data edit, and both in a data grid. A repaired control turns red and
// no box appears. Every other error, every other focus and every failed repair leaves the colour
// alone and shows the box.
const Outcome outcomes[] = {
    {"no focus, plain", Focus::None, plain, false, false, false, true},
    {"no focus, conversion", Focus::None, convert, false, false, false, true},
    {"no focus, engine", Focus::None, engine, false, false, false, true},
    {"cell editor, edit mask", Focus::CellEditor, editMask, true, false, true, false},
    {"cell editor, conversion", Focus::CellEditor, convert, true, false, true, false},
    {"cell editor, engine", Focus::CellEditor, engine, false, false, false, true},
    {"cell editor, plain", Focus::CellEditor, plain, false, false, false, true},
    {"cell editor, derived conversion", Focus::CellEditor, derived, false, false, false, true},
    {"data edit, conversion", Focus::DataEdit, convert, false, true, true, false},
    {"data edit, edit mask", Focus::DataEdit, editMask, false, true, true, false},
    {"data edit, plain", Focus::DataEdit, plain, false, false, false, true},
    {"data edit, standard", Focus::DataEdit, standard, false, false, false, true},
    {"data edit, field fails", Focus::DataEditFieldFails, convert, false, false, false, true},
    {"data grid, plain", Focus::DataGrid, plain, false, false, false, true},
    {"data grid, engine", Focus::DataGrid, engine, false, false, false, true},
    {"data grid, conversion", Focus::DataGrid, convert, true, true, true, false},
    {"data grid, edit mask", Focus::DataGrid, editMask, true, true, true, false},
    {"data grid, standard", Focus::DataGrid, standard, false, false, false, true},
    {"data grid without cell editor", Focus::GridNoEditor, convert, false, false, false, true},
    {"other control, conversion", Focus::Other, convert, false, false, false, true},
    {"other control, plain", Focus::Other, plain, false, false, false, true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Outcome.
// It makes failures name the row instead of dumping its bytes.
void PrintTo(const Outcome &outcome, std::ostream *os)
{
    *os << outcome.what;
}

class AppExceptionHandlerOutcome : public testing::TestWithParam<Outcome>
{
};

TEST_P(AppExceptionHandlerOutcome, RepairsOrShows)
{
    const Outcome &o = GetParam();
    const std::unique_ptr<Control> control = focused(o.focus);
    ScriptedDialogs dialogs;
    try {
        // Really thrown and then caught by reference to the base class, which keeps the exact type
        // that the handler has to tell apart.
        o.raise();
    } catch (const std::exception &error) {
        // An empty report means that the error was repaired. Otherwise the box appears only when
        // the report is called.
        if (const Guard::Report shown = AppExceptionHandler(error, control.get()))
            shown();
    }
    if (control) {
        // A control without an editor counts as not cleared, which is what its row expects.
        EXPECT_EQ(control->editor && control->editor->text().isEmpty(), o.editorCleared);
        EXPECT_EQ(control->field.isNull(), o.fieldCleared);
        EXPECT_EQ(control->isRed(), o.red);
    }
    // This must stop the test on a wrong count, because first() below needs a message to be there.
    ASSERT_EQ(dialogs.messages().size(), o.shown ? 1 : 0);
    if (o.shown) {
        const RecordedMessage &box = dialogs.messages().first();
        EXPECT_EQ(box.kind, MessageKind::Error);
        EXPECT_EQ(box.caption, QGuiApplication::applicationDisplayName());
        EXPECT_EQ(box.text, QStringLiteral("Fout."));
        EXPECT_EQ(box.buttons, QList<MessageButton>{MessageButton::Ok});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AppExceptionHandlerOutcome, testing::ValuesIn(outcomes));

TEST(AppExceptionHandler, AddsAFullStopAfterACharacterThatSortsAfterThePoint)
{
    // The last character decides. Letters, digits and "?" have codes above that of the point (2E)
    // and get a full stop, so "Wat nu?" becomes "Wat nu?.". A space, a line break and ")" have
    // lower codes and leave the text as it is, as do a point and an empty text.
    const struct
    {
        const char *message;
        const char *shown;
    } cases[] = {
        {"Ongedaan maken met escape ", "Ongedaan maken met escape "},
        {"Record gewijzigd.", "Record gewijzigd."},
        {"Ongeldig bedrag", "Ongeldig bedrag."},
        {"Wat nu?", "Wat nu?."},
        {"Fout 42", "Fout 42."},
        {"Sleutel (ID)", "Sleutel (ID)"},
        {"Fout: \n", "Fout: \n"},
        {"Cliënt", "Cliënt."},
        {"", ""},
    };
    for (const auto &c : cases) {
        // A new recorder for each message, so that the count below is 1 each time.
        ScriptedDialogs dialogs;
        // With no control there is nothing to repair, so the report is expected to be callable and
        // is run at once.
        AppExceptionHandler(Exception(QString::fromUtf8(c.message)), nullptr)();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().first().text, QString::fromUtf8(c.shown)) << c.message;
    }
}

TEST(RecoverInputError, IsTrueOnlyForARepairedInputError)
{
    Control grid(Kind::DataGrid, true, false);
    // The same grid serves the next two calls, so only the type of the error can make them false.
    // The last call has a repairable error but no control.
    EXPECT_TRUE(RecoverInputError(EConvertError(QStringLiteral("x")), &grid));
    EXPECT_FALSE(RecoverInputError(EngineError(QStringLiteral("x")), &grid));
    EXPECT_FALSE(RecoverInputError(Exception(QStringLiteral("x")), &grid));
    EXPECT_FALSE(RecoverInputError(EConvertError(QStringLiteral("x")), nullptr));
}

} // namespace
