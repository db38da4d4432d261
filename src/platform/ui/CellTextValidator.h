#pragma once

#include <QValidator>

class DataGrid;
class QLineEdit;

// Holds the focused cell editor's text to what the grid's key-press hook lets through: a
// pasted text with a character the hook swallows is refused whole, quietly, as the typed
// character would have been.
class CellTextValidator : public QValidator
{
    Q_OBJECT
public:
    CellTextValidator(const DataGrid &grid, QLineEdit &editor);

    State validate(QString &input, int &position) const override;

private:
    const DataGrid &m_grid;
    const QLineEdit &m_editor;
};
