#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

// What one call of the module does on the engine for a taxpayer: open the taxpayer table
// restricted to the taxpayer's ID and find the row, then open the gift lines linked to it
// by ID in the order of "Index_Pga_Giften", run the two recalculation statements, close the
// tables.
class EngineCall
{
public:
    explicit EngineCall(const QString &alias);

    // Returns the sum of the amounts read, in ten-thousandths.
    long long run(int taxpayerId);

private:
    Table m_payers;
    DataSource m_payersSource;
    Table m_gifts;
    Query m_query;
};
