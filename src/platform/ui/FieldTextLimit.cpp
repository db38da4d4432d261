#include "platform/ui/FieldTextLimit.h"

#include "platform/db/Field.h"

#include <QLineEdit>
#include <algorithm>

namespace {

constexpr int noLimit = 32767; // the line edit's own

} // namespace

void showFieldText(QLineEdit &edit, const Field *field, const QString &text)
{
    const int width = field && field->kind() == FieldKind::Text ? field->def().width : 0;
    edit.setMaxLength(width > 0 ? std::max(width, static_cast<int>(text.size())) : noLimit);
    edit.setText(text);
}
