/*
 * Compares the stored totals of a taxpayer with sums taken afresh from the gift lines. All reads
 * go through the test's raw connection, so they do not see what another connection has yet to
 * commit. Both totals tables are checked before the answer is given, so one failure can report
 * faults in each.
 */
#include "TotalsInvariant.h"

#include "platform/db/Money.h"

#include <QStringList>

namespace {

QString text(Money value)
{
    return QString::number(value.toDouble(), 'f', 4);
}

// Every value of the column in the taxpayer's rows of the table, null as 0.
QList<Money> valuesOf(TempDatabase &db, const QString &sql, int taxpayerId)
{
    QList<Money> values;
    // rows() writes null as "NULL", which is also what SUM gives when there are no lines.
    for (const QString &row : db.rows(sql, {taxpayerId}))
        values.append(row == QLatin1String("NULL") ? Money() : Money::fromDouble(row.toDouble()));
    return values;
}

Money lineSum(TempDatabase &db, const char *category, int taxpayerId)
{
    const QList<Money> sum
        = valuesOf(db,
                   QStringLiteral("SELECT SUM(BEDRAG) FROM Pga_Giften WHERE CAT = '%1' AND ID = ?")
                       .arg(QLatin1String(category)),
                   taxpayerId);
    // SUM without GROUP BY gives exactly one row; value(0) also copes with the empty list of a
    // failed query.
    return sum.value(0);
}

} // namespace

testing::AssertionResult totalsMatchLines(TempDatabase &db, int taxpayerId)
{
    const QList<Money> normal
        = valuesOf(db, QStringLiteral("SELECT NORM_GIFTEN FROM Tot_Pga WHERE ID = ?"), taxpayerId);
    const QList<Money> periodic
        = valuesOf(db, QStringLiteral("SELECT GIFTEN_PU FROM Tot_Pga WHERE ID = ?"), taxpayerId);
    const QList<Money> final
        = valuesOf(db, QStringLiteral("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?"), taxpayerId);
    // Category 1 belongs to NORM_GIFTEN and category 2 to GIFTEN_PU: lines of 100 and 50 require
    // 100, 50 and a PGA_GIFTEN of 150.
    const Money lines[2] = {lineSum(db, "1", taxpayerId), lineSum(db, "2", taxpayerId)};
    QStringList faults;
    // The size is tested before any indexing. Both lists come from the same Tot_Pga rows, so one
    // check covers periodic[0] too.
    if (normal.size() != 1)
        faults << QStringLiteral("%1 Tot_Pga rows").arg(normal.size());
    else if (normal[0] != lines[0] || periodic[0] != lines[1])
        faults << QStringLiteral("NORM_GIFTEN %1 and GIFTEN_PU %2 where the lines hold %3 and %4")
                      .arg(text(normal[0]), text(periodic[0]), text(lines[0]), text(lines[1]));
    if (final.size() != 1)
        faults << QStringLiteral("%1 B_Totalen rows").arg(final.size());
    else if (final[0] != lines[0] + lines[1])
        faults << QStringLiteral("PGA_GIFTEN %1 where the lines hold %2")
                      .arg(text(final[0]), text(lines[0] + lines[1]));
    if (faults.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "taxpayer " << taxpayerId << ": " << faults.join(QStringLiteral("; ")).toStdString();
}
