#pragma once

#include "platform/db/FieldDef.h"

#include <QList>
#include <QString>
#include <QStringList>

struct IndexDef
{
    QString name; // as the system names it, "Index_Totalen"
    QStringList fields;
};

// One table as the system describes it: its name as the system writes it ("Tot_Pga",
// "B_Totalen.DB"), its fields and its named secondary indexes.
struct TableDef
{
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    QList<FieldDef> storedFields() const;
};
