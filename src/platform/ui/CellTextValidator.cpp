#include "platform/ui/CellTextValidator.h"

#include "platform/ui/DataGrid.h"

#include <QLineEdit>

CellTextValidator::CellTextValidator(const DataGrid &grid, QLineEdit &editor)
    : QValidator(&editor)
    , m_grid(grid)
    , m_editor(editor)
{
}

// Only text coming into the focused editor: its focus-out asks as well, when nothing comes
// in, and may come while the owner of the hook is going away.
QValidator::State CellTextValidator::validate(QString &input, int &) const
{
    if (!m_grid.onKeyPress || !m_editor.hasFocus())
        return Acceptable;
    for (const QChar typed : input) {
        QChar key = typed;
        m_grid.onKeyPress(key);
        if (key.isNull())
            return Invalid;
    }
    return Acceptable;
}
