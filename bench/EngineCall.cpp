/*
 * Does one taxpayer's read and recalculation through the engine's table and query classes. The
 * constructor links the gift table to the taxpayer table through a data source on ID, so run must
 * open the taxpayer table and find the row first: the gift lines opened next depend on the row it
 * stands on.
 */
#include "EngineCall.h"

#include "data/GiftTables.h"
#include "platform/db/ReadTransaction.h"

#include <stdexcept>

namespace {

// Both :IDD places take the one parameter, so the sum and the updated row belong to the same
// taxpayer. With no line in the category SUM gives NULL, not 0.
void recalculate(Query &query, const QString &field, const QString &category, int id)
{
    query.sql().clear();
    query.sql().append(QStringLiteral("UPDATE \"Tot_Pga.db\" SET ") + field
                       + QStringLiteral(" = (SELECT SUM (BEDRAG) FROM \"Pga_Giften.db\""));
    query.sql().append(QStringLiteral("WHERE CAT = \"") + category
                       + QStringLiteral("\" AND ID = :IDD) WHERE ID = :IDD"));
    query.setParam(QStringLiteral("IDD"), id);
    query.execSQL();
}

} // namespace

EngineCall::EngineCall(const QString &alias)
{
    m_payers.setDatabaseName(alias);
    m_payers.setTableName(GiftTables::belastingplichtige().name);
    m_payers.setFieldDefs(GiftTables::belastingplichtige().fields);
    m_payersSource.setDataSet(&m_payers);
    m_gifts.setDatabaseName(alias);
    m_gifts.setTableName(GiftTables::pgaGiften().name);
    m_gifts.setFieldDefs(GiftTables::pgaGiften().fields);
    m_gifts.setIndexName(QStringLiteral("Index_Pga_Giften"));
    m_gifts.setMasterSource(&m_payersSource);
    m_gifts.setMasterFields(QStringLiteral("ID"));
    m_query.setDatabaseName(alias);
}

long long EngineCall::run(int taxpayerId)
{
    // As the module opens it: only the call's taxpayer row is read, the key search finds it
    // among the rows read.
    m_payers.setRange(QStringLiteral("ID"), taxpayerId);
    // Spans both opens, so taxpayer and gift lines are read in one transaction, which ends before
    // the updates.
    ReadTransaction reading(Connection::forAlias(m_payers.databaseName()));
    m_payers.open();
    if (!m_payers.findKey({taxpayerId}))
        throw std::runtime_error("taxpayer not found");
    m_gifts.open();
    reading.end();
    long long sum = 0;
    const int amount = m_gifts.fieldByName(QStringLiteral("BEDRAG")).index();
    // Adds in whole ten-thousandths: an amount of 12.5 counts as 125000.
    for (int row = 0; row < m_gifts.recordCount(); ++row)
        sum += Money::fromDouble(m_gifts.valueAt(row, amount).toDouble()).units();
    recalculate(m_query, QStringLiteral("NORM_GIFTEN"), QStringLiteral("1"), taxpayerId);
    recalculate(m_query, QStringLiteral("GIFTEN_PU"), QStringLiteral("2"), taxpayerId);
    m_gifts.close();
    m_payers.close();
    return sum;
}
