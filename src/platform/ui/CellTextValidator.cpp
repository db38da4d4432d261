#include "platform/ui/CellTextValidator.h"

#include "platform/ui/DataGrid.h"

CellTextValidator::CellTextValidator(const DataGrid &grid, QObject *parent)
    : QValidator(parent)
    , m_grid(grid)
{
}

QValidator::State CellTextValidator::validate(QString &input, int &) const
{
    if (!m_grid.onKeyPress)
        return Acceptable;
    for (const QChar typed : input) {
        QChar key = typed;
        m_grid.onKeyPress(key);
        if (key.isNull())
            return Invalid;
    }
    return Acceptable;
}
