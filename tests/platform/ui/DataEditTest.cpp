/*
 * Drives an edit bound to a data set field with real focus changes, keys and pastes, then checks
 * the field, the data set's state and the stored rows. The first change puts the data set into
 * edit or insert state, and leaving the edit converts its text into the field. Most tests
 * therefore focus the edit, change it, focus the other widget and only then post and compare
 * stored(). Errors are gathered in the window's lists and must stay empty unless a test expects
 * them.
 */
#include "CaseName.h"
#include "GiftsWindow.h"

#include "platform/Guard.h"
#include "platform/db/Field.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Rows are written as text with "|" between the columns, the description second and the amount
// last; a column without a value reads NULL.
struct EditCase
{
    QStringList lines;
    DataSetState expected;
    QStringList stored;
};

class DataEditTest : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(DataEditTest, FirstChangeEntersEditAndLeavingConvertsTheText)
{
    GiftsWindow w(GetParam().lines);
    w.focus(w.amountEdit);
    // With the whole text selected, typing replaces the 10 instead of adding digits to it.
    w.amountEdit->selectAll();

    w.type(QStringLiteral("15"));
    // Checked before the edit is left, since typing alone must change the state. Without a row
    // there is nothing to edit, so the first change starts an insert.
    EXPECT_EQ(w.gifts.state(), GetParam().expected);

    w.focus(w.other);
    EXPECT_EQ(w.gifts.fieldByName(QStringLiteral("BEDRAG")).asMoney(), Money::fromDouble(15));
    w.gifts.post();
    EXPECT_EQ(w.stored(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Rows, DataEditTest,
                         ::testing::Values(EditCase{{"1|gift|10"}, DataSetState::Edit, {"1|gift|15"}},
                                           EditCase{{}, DataSetState::Insert, {"NULL|NULL|15"}}));

TEST(DataEdit, ATextThatDoesNotConvertRaisesEConvertErrorIntoTheGuardAndLosesNothingElse)
{
    GiftsWindow w({QStringLiteral("1|gift|10")});
    // A pending change in another field, made first so the end of the test can show that the
    // failed conversion did not drop it.
    w.gifts.edit();
    w.gifts.fieldByName(QStringLiteral("OMSCHRIJVING")).setText(QStringLiteral("kept"));
    w.focus(w.amountEdit);
    w.amountEdit->selectAll();
    w.type(QStringLiteral("1a"));

    w.other->setFocus();
    QCoreApplication::processEvents(); // the edit takes the focus back once the change ended
    QCoreApplication::processEvents(); // and then reports the error

    ASSERT_EQ(w.errors.size(), 1);
    EXPECT_TRUE(w.errors[0].startsWith(QStringLiteral("EConvertError")))
        << w.errors[0].toStdString();
    EXPECT_TRUE(w.amountEdit->hasFocus());
    EXPECT_EQ(w.amountEdit->text(), QStringLiteral("1a"));
    EXPECT_EQ(w.gifts.state(), DataSetState::Edit);
    EXPECT_EQ(w.fieldText(QStringLiteral("OMSCHRIJVING")), QStringLiteral("kept"));

    Guard::run([&] { w.gifts.post(); }); // storing the row converts again and stops
    QCoreApplication::processEvents();   // the guard reports after the event
    EXPECT_EQ(w.errors.size(), 2);
    // The failed post stores nothing of the row: the good description stays out of the table
    // together with the bad amount.
    EXPECT_EQ(w.stored(), QStringList({"1|gift|10"}));
}

TEST(DataEdit, TheKeyPressHookSwallowsCharacters)
{
    GiftsWindow w({QStringLiteral("1|gift|10")});
    // The hook gets the character by reference, and setting it to a null QChar drops it: of "1a,2"
    // only 1 and 2 arrive.
    w.amountEdit->onKeyPress = [](QChar &key) {
        if (!key.isDigit())
            key = QChar();
    };
    w.focus(w.amountEdit);
    w.amountEdit->selectAll();

    w.type(QStringLiteral("1a,2"));

    EXPECT_EQ(w.amountEdit->text(), QStringLiteral("12"));
}

TEST(DataEdit, ShowsTheCurrentRecordAndEscapeBringsBackTheFieldsText)
{
    GiftsWindow w({QStringLiteral("1|gift|10"), QStringLiteral("2|church|20")});
    w.gifts.moveTo(1);
    EXPECT_EQ(w.amountEdit->text(), w.fieldText(QStringLiteral("BEDRAG")));

    w.focus(w.amountEdit);
    w.type(QStringLiteral("9"));
    w.press(Qt::Key_Escape);

    EXPECT_EQ(w.amountEdit->text(), w.gifts.fieldByName(QStringLiteral("BEDRAG")).editText());
    // Escape clears the modified mark along with the text, so the edit no longer counts as
    // changed.
    EXPECT_FALSE(w.amountEdit->isModified());
}

// The cases rest on a field width of 70: "gift" plus 70 typed characters keeps 66 of them, and 69
// pasted ones leave room for one more. The stored text of 80 is over the width and takes no
// addition.
struct WidthCase
{
    const char *name;
    QString stored;
    QString pasted; // over the whole text, first
    QString typed;  // at its end, then
    QString shown;
};

class DataEditWidth : public ::testing::TestWithParam<WidthCase>
{
};

// Typing and pasting stop quietly at the text field's width; a stored text already longer is
// shown whole and cannot grow.
TEST_P(DataEditWidth, TypingStopsAtTheFieldsWidth)
{
    const WidthCase &c = GetParam();
    GiftsWindow w({QStringLiteral("1|") + c.stored + QStringLiteral("|10")});
    w.amountEdit->setDataField(&w.source, QStringLiteral("OMSCHRIJVING"));
    w.focus(w.amountEdit);
    // Focusing has left the text selected, so the paste replaces "gift" and does not add to it.
    if (!c.pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(c.pasted);
        w.press(Qt::Key_V, Qt::ControlModifier);
    }
    // Drops the selection and goes to the end; otherwise the typed text would replace what is
    // there.
    w.amountEdit->end(false);
    w.type(c.typed);
    EXPECT_EQ(w.amountEdit->text(), c.shown);

    w.focus(w.other);
    // When no character was accepted the data set may not be editing, and then there is nothing to
    // post.
    if (w.gifts.isEditing())
        w.gifts.post();
    EXPECT_EQ(w.stored(), QStringList{QStringLiteral("1|") + c.shown + QStringLiteral("|10")});
    EXPECT_EQ(w.errors, QStringList());
    EXPECT_EQ(w.dialogs.texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DataEditWidth,
    ::testing::Values(
        WidthCase{"TypedUpToTheWidth", "gift", {}, QString(70, u'k'), "gift" + QString(66, u'k')},
        WidthCase{"PastedBeyondTheWidth", "gift", QString(120, u'p'), {}, QString(70, u'p')},
        WidthCase{"PastedThenTyped", "gift", QString(69, u'p'), "kk", QString(69, u'p') + "k"},
        WidthCase{"StoredLongerShownWhole", QString(80, u'o'), {}, "k", QString(80, u'o')}),
    caseName<WidthCase>);

struct LeaveCase
{
    const char *name;
    QString typed; // at the end of the text, before the cursor goes to its start
};

class DataEditLeaving : public ::testing::TestWithParam<LeaveCase>
{
};

// Leaving shows the field anew also where it reads as the edit does: the cursor goes to the
// end and what was typed can no longer be undone in the edit.
TEST_P(DataEditLeaving, ShowsTheFieldAnewWithTheCursorAtTheEnd)
{
    GiftsWindow w({QStringLiteral("1|gift|10")});
    w.amountEdit->setDataField(&w.source, QStringLiteral("OMSCHRIJVING"));
    w.focus(w.amountEdit);
    w.amountEdit->end(false);
    w.type(GetParam().typed);
    // Puts the cursor at 0, so finding it at the end afterwards must come from leaving the edit.
    w.press(Qt::Key_Home);

    w.focus(w.other);
    EXPECT_EQ(w.amountEdit->text(), QStringLiteral("gift") + GetParam().typed);
    EXPECT_EQ(w.amountEdit->cursorPosition(), w.amountEdit->text().size());
    // QLineEdit::setText clears the undo history, which reveals that the text was set again even
    // where it reads the same.
    EXPECT_FALSE(w.amountEdit->isUndoAvailable());
    EXPECT_EQ(w.errors, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Moves, DataEditLeaving,
                         ::testing::Values(LeaveCase{"CursorMoved", {}},
                                           LeaveCase{"TypedThenMoved", QStringLiteral("k")}),
                         caseName<LeaveCase>);

} // namespace
