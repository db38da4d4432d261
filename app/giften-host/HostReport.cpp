/*
 * Reads one row of totals per taxpayer and turns the rows into text, for the host's table and for
 * a plain listing. Both outputs take their cells from the same functions, so titles and cells must
 * keep the same order and number. Each read opens its own named connection and removes it again
 * before returning.
 */
#include "HostReport.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const QString reportConnection = QStringLiteral("giften-host-report");

// Keeps a missing value apart from a zero: null gives "-", 0 gives "0.00".
QString amount(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
}

QSqlDatabase openDatabase(const AliasInfo &alias)
{
    // Any driver name other than postgresql, in whatever case, is treated as SQLite.
    const bool server = alias.driver.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
    QSqlDatabase db = QSqlDatabase::addDatabase(server ? QStringLiteral("QPSQL")
                                                       : QStringLiteral("QSQLITE"),
                                                reportConnection);
    if (server) {
        db.setHostName(alias.host);
        // A port of zero or less is not set, which leaves the driver's default.
        if (alias.port > 0)
            db.setPort(alias.port);
        db.setUserName(alias.user);
        db.setDatabaseName(alias.database);
    } else {
        // Read only: a missing file is not created, a damaged one not written.
        db.setDatabaseName(alias.databaseFile());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    db.open();
    return db;
}

} // namespace

QString HostReport::notAFile(const AliasInfo &alias)
{
    if (alias.driver.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0)
        return {};
    const QFileInfo file(alias.databaseFile());
    // A missing file is no problem here, and neither is a server alias above; an empty string
    // means there is nothing to object to.
    if (!file.exists() || file.isFile())
        return {};
    return QStringLiteral("Overzicht niet te lezen: %1 is geen gewoon bestand")
        .arg(QDir::toNativeSeparators(alias.databaseFile()));
}

QList<TaxpayerTotals> HostReport::read(const AliasInfo &alias)
{
    QList<TaxpayerTotals> result;
    if (!notAFile(alias).isEmpty())
        return result;
    {
        QSqlDatabase db = openDatabase(alias);
        QSqlQuery q(db);
        // The left join keeps taxpayers without a totals row, whose sums are then null. Gift lines
        // are counted in a subquery because joining them would repeat the taxpayer for each line.
        q.exec(
            QStringLiteral("SELECT b.ID, b.CORRESP_NAAM, b.FISCAAL_PARTNER, "
                           "(SELECT count(*) FROM Pga_Giften g WHERE g.ID = b.ID), "
                           "t.NORM_GIFTEN, t.GIFTEN_PU, t.GIFTEN_AANDEELPAR, t.DR_GIFTEN, "
                           "(SELECT PGA_GIFTEN FROM B_Totalen e WHERE e.ID = b.ID) "
                           "FROM Belplichtige b LEFT JOIN Tot_Pga t ON t.ID = b.ID ORDER BY b.ID"));
        // The values fill TaxpayerTotals by position, so the select list, these indexes and the
        // order of the struct's fields must change together.
        while (q.next())
            result.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toInt(), q.value(4), q.value(5), q.value(6), q.value(7),
                           q.value(8)});
        db.close();
    }
    // The block above has ended the query and the database handle, as Qt requires before a
    // connection is removed; the next read can then use the name again.
    QSqlDatabase::removeDatabase(reportConnection);
    return result;
}

QStringList HostReport::columnTitles()
{
    return {QStringLiteral("ID"),          QStringLiteral("CORRESP_NAAM"),
            QStringLiteral("PARTNER"),     QStringLiteral("REGELS"),
            QStringLiteral("NORM_GIFTEN"), QStringLiteral("GIFTEN_PU"),
            QStringLiteral("AANDEELPAR"),  QStringLiteral("DR_GIFTEN"),
            QStringLiteral("PGA_GIFTEN")};
}

QStringList HostReport::cells(const TaxpayerTotals &row)
{
    return {QString::number(row.id),      row.name,
            row.fiscaalPartner,           QString::number(row.giftLines),
            amount(row.normGiften),       amount(row.giftenPu),
            amount(row.giftenAandeelPar), amount(row.drGiften),
            amount(row.pgaGiften)};
}

bool HostReport::print(const AliasInfo &alias, QTextStream &out)
{
    if (const QString problem = notAFile(alias); !problem.isEmpty()) {
        out << problem << "\n";
        return false;
    }
    // The titles go in as the first line so that they count towards the column widths too.
    QList<QStringList> lines{columnTitles()};
    for (const TaxpayerTotals &row : read(alias))
        lines.append(cells(row));
    QList<qsizetype> widths(lines.first().size(), 0);
    for (const QStringList &line : lines)
        for (qsizetype c = 0; c < line.size(); ++c)
            widths[c] = std::max(widths[c], line[c].size() + 2);
    for (const QStringList &line : lines) {
        for (qsizetype c = 0; c < line.size(); ++c)
            out << line[c].leftJustified(widths[c]);
        out << "\n";
    }
    return true;
}
