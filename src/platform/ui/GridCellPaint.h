#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QVariant>

class Field;
class QPainter;
class Table;

// One data cell as the grid's cell-paint hook sees it. The hook may change the background,
// the text colour and the font; the grid then fills the cell and writes its text with them.
struct GridCellPaint
{
    QPainter &painter;
    QRect rect;
    Table &table;
    int row;         // the painted row
    int column;      // the data column, counted from 0
    Field *field;    // the column's field
    bool currentRow; // the row shows the table's current record
    bool selected;   // the grid's current cell
    bool focused;    // the current cell while the grid holds the focus
    QColor background;
    QColor text;
    QFont font;

    // The value of a field in the painted row, null when the table has no such field.
    QVariant value(const QString &fieldName) const;
};
