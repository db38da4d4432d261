/*
 * Decides whether an escaped error is quietly repaired in the focused control or shown to the
 * user. AppExceptionHandler tries RecoverInputError first; only when that gives false or throws
 * does it build a report, which opens the error box when it is run.
 */
#include "support/ErrorReporting.h"

#include "platform/Dialogs.h"
#include "platform/EConvertError.h"
#include "platform/EDBEditError.h"
#include "platform/Exception.h"
#include "platform/ExceptionText.h"
#include "support/FocusedControl.h"

#include <QGuiApplication>
#include <typeinfo>

namespace {

constexpr QRgb RepairColor = qRgb(0xFF, 0x00, 0x00);

// Compares the dynamic type itself, so a class derived from Kind does not match, unlike with a
// catch clause or dynamic_cast.
template<class Kind>
bool isExactly(const std::exception &error)
{
    return typeid(error) == typeid(Kind);
}

bool isInputError(const std::exception &error)
{
    return isExactly<EDBEditError>(error) || isExactly<EConvertError>(error);
}

// Guarded: a step that fails ends the repair unsuccessfully and goes nowhere.
bool repairGrid(FocusedControl &grid)
{
    try {
        // A throw at any step leaves the earlier steps done: the editor may already be empty when
        // false is returned and the error is shown.
        grid.clearEditorText();
        grid.clearField();
        grid.setBackgroundColor(RepairColor);
        return true;
    } catch (...) {
        return false;
    }
}

bool repair(const std::exception &error, FocusedControl &focus)
{
    // Only the grid's steps are guarded; a throw from a cell editor or data edit passes through
    // RecoverInputError to its caller.
    switch (focus.kind()) {
    case FocusedControl::Kind::CellEditor:
        if (!isInputError(error))
            return false;
        focus.clearEditorText();
        focus.setBackgroundColor(RepairColor);
        return true;
    case FocusedControl::Kind::DataEdit:
        if (!isInputError(error))
            return false;
        focus.clearField();
        focus.setBackgroundColor(RepairColor);
        return true;
    case FocusedControl::Kind::DataGrid:
        // Any other error (a store that failed) keeps what the user typed.
        return isInputError(error) && repairGrid(focus);
    case FocusedControl::Kind::Other:
        break;
    }
    return false;
}

QString withFullStop(QString text)
{
    // "Fout" gains a stop, as does a text ending in a digit or "?", but "!" and ")" sort before
    // "." and stay as they are.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    return text;
}

} // namespace

bool RecoverInputError(const std::exception &error, FocusedControl *focus)
{
    const bool repaired = focus && repair(error, *focus);
    return repaired && !isExactly<Exception>(error);
}

Guard::Report AppExceptionHandler(const std::exception &error, FocusedControl *focus)
{
    bool repaired = false;
    try {
        repaired = RecoverInputError(error, focus);
    } catch (...) {
        // A repair that failed leaves the error to be shown.
    }
    if (repaired)
        return {};
    // The text is made now and captured by value, as the error may be gone when the report runs.
    return [text = withFullStop(exceptionText(error))] {
        Dialogs::instance().show(MessageKind::Error, QGuiApplication::applicationDisplayName(),
                                 text, {MessageButton::Ok});
    };
}
