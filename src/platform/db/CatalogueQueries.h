#pragma once

#include <QString>

// The statements a driver's catalogue answers the structure lookups with. `table` binds the
// name looked for; the others bind the stored table name, `indexColumns` then the index's.
struct CatalogueQueries
{
    QString table;        // the stored name of the table, matched without regard to case
    QString columns;      // each column's name and declared type, in order
    QString indexColumns; // the columns of the named index, in order
    QString primaryKey;   // the primary key's columns, in order

    static const CatalogueQueries &sqlite();
    static const CatalogueQueries &postgresql();
};
