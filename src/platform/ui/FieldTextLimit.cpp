#include "platform/ui/FieldTextLimit.h"

#include "platform/db/Field.h"

#include <QLineEdit>
#include <algorithm>

namespace {

constexpr int noLimit = 32767; // the line edit's own

// Setting a text then only sets it again: the cursor already at its end, nothing selected,
// nothing to undo, no input under way. The tables' state changes show every value again.
bool atRest(const QLineEdit &edit)
{
    return !edit.hasFocus() && !edit.hasSelectedText() && !edit.isModified()
           && !edit.isUndoAvailable() && !edit.isRedoAvailable()
           && edit.cursorPosition() == edit.text().size();
}

} // namespace

void showFieldText(QLineEdit &edit, const Field *field, const QString &text)
{
    const int width = field && field->kind() == FieldKind::Text ? field->def().width : 0;
    const int maxLength = width > 0 ? std::max(width, static_cast<int>(text.size())) : noLimit;
    if (edit.maxLength() == maxLength && atRest(edit)) {
        if (edit.text() != text)
            edit.setText(text);
        return;
    }
    edit.setMaxLength(maxLength);
    edit.setText(text);
}
