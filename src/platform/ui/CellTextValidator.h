#pragma once

#include <QValidator>

class DataGrid;

// Holds the cell editor's text to what the grid's key-press hook lets through, however the
// text arrives: a pasted or dropped text with a character the hook swallows is refused
// whole, quietly, as the typed character would have been.
class CellTextValidator : public QValidator
{
    Q_OBJECT
public:
    CellTextValidator(const DataGrid &grid, QObject *parent);

    State validate(QString &input, int &position) const override;

private:
    const DataGrid &m_grid;
};
