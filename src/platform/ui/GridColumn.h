#pragma once

#include <QString>
#include <Qt>

// A column of a data grid bound to a field of its table. A width of 0 leaves the grid's
// default column width.
struct GridColumn
{
    QString fieldName;
    QString title;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};
