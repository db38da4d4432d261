/*
 * Builds the table descriptions that the rest of the module declares fields and creates tables
 * from. Small helpers turn a name into a field of one kind, and each table function combines them
 * with its indexes. Each call returns a fresh value, so there is no shared state.
 */
#include "data/GiftTables.h"

#include "data/GiftFields.h"

using namespace GiftFields;

namespace {

FieldDef autoIncrement(const QString &name)
{
    return {name, FieldKind::AutoIncrement, 0, false};
}

FieldDef integer(const QString &name)
{
    return {name, FieldKind::Integer, 0, false};
}

// Only text fields carry a width; the other helpers pass 0.
FieldDef text(const QString &name, int width)
{
    return {name, FieldKind::Text, width, false};
}

FieldDef money(const QString &name)
{
    return {name, FieldKind::Money, 0, false};
}

// The last value, true, marks the field as calculated, which the other helpers leave false.
FieldDef calculatedMoney(const QString &name)
{
    return {name, FieldKind::Money, 0, true};
}

// The taxpayers' and partners' final totals differ in table name only, so a field added here
// reaches both.
TableDef finalTotals(const QString &name)
{
    return {name, {autoIncrement(NR), integer(ID), money(PGA_GIFTEN)}, {{"Index_Totalen", {ID}}}};
}

} // namespace

namespace GiftTables {

TableDef belastingplichtige()
{
    return {"Belplichtige.db",
            {autoIncrement(ID), text(CORRESP_NAAM, 30), text(P_NAAM, 30), text(FISCAAL_PARTNER, 1)},
            {}};
}

TableDef pgaGiften()
{
    // NR numbers the line itself, while ID is a plain integer because one taxpayer can have many
    // lines. The index on ID, then NR keeps a taxpayer's lines together in number order.
    return {"Pga_Giften",
            {autoIncrement(NR), integer(ID), text(CAT, 1), text(OMSCHRIJVING, 70), money(BEDRAG),
             text(AANGEVER, 1)},
            {{"Index_Pga_Giften", {ID, NR}}}};
}

TableDef pgaGiftenAlg()
{
    return {"Pga_GiftenAlg",
            {integer(ID), money(AANDEELPARTNER), text(AANGEVER, 1)},
            {{"Index_Pga_GiftenAlg", {ID}}}};
}

TableDef totalen()
{
    return {"Tot_Pga",
            {integer(ID), money(NORM_GIFTEN), money(GIFTEN_PU), money(GIFTEN),
             calculatedMoney(CALC_TOTAAL), money(GIFTEN_AANDEELPAR), money(DR_GIFTEN),
             calculatedMoney(CALC_AANDEELBELPL), calculatedMoney(CALC_AANDEELPARTNER)},
            {{"Index_Totalen", {ID}}}};
}

TableDef bEindTotalen()
{
    return finalTotals("B_Totalen.DB");
}

TableDef pEindTotalen()
{
    return finalTotals("P_Totalen.DB");
}

QList<TableDef> all()
{
    return {belastingplichtige(), pgaGiften(),   pgaGiftenAlg(), totalen(),
            bEindTotalen(),       pEindTotalen()};
}

} // namespace GiftTables
