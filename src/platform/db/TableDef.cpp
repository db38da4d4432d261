/*
 * Filters the declared fields down to the non-calculated ones, keeping their order.
 */
#include "platform/db/TableDef.h"

QList<FieldDef> TableDef::storedFields() const
{
    QList<FieldDef> result;
    for (const FieldDef &f : fields)
        if (!f.calculated)
            result.append(f);
    return result;
}
