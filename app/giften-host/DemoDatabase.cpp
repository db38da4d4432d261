/*
 * Provides the host with a database to work on. The alias file is asked first; without an alias
 * there, a small SQLite file is created in the user's data folder, filled with fixed rows and then
 * recorded as the alias. The rows are inserted over a named Qt connection that exists just for the
 * filling and is removed afterwards.
 */
#include "DemoDatabase.h"

#include "data/SchemaHelper.h"
#include "platform/db/AliasFile.h"
#include "platform/db/EngineError.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariantList>

namespace {

const QString demoConnection = QStringLiteral("giften-host-demo");

// Values are bound by position, so the list must follow the order of the question marks in the
// SQL. A failed statement becomes an EngineError carrying the driver's text.
void run(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw EngineError(q.lastError().text());
}

} // namespace

AliasInfo DemoDatabase::ensure()
{
    // An alias that is already there is returned as found, whatever driver or folder it names.
    if (const std::optional<AliasInfo> alias = AliasFile::find(QStringLiteral("ZYL08")))
        return *alias;
    const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                            .filePath(QStringLiteral("Zyl/Z2008/DataBase"));
    QDir().mkpath(dir);
    const AliasInfo alias{QStringLiteral("ZYL08"), QStringLiteral("sqlite"), dir,
                          QStringLiteral("zyl08.sqlite"), 5000};
    // An existing file keeps its contents; just the alias is written for it.
    if (!QFileInfo::exists(alias.databaseFile())) {
        SchemaHelper::createDatabase(alias.databaseFile());
        fill(alias.databaseFile());
    }
    AliasFile::write(alias);
    return alias;
}

void DemoDatabase::fill(const QString &file)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), demoConnection);
        db.setDatabaseName(file);
        if (!db.open())
            throw EngineError(db.lastError().text());
        QSqlQuery q(db);
        db.transaction();
        const QString payer = QStringLiteral(
            "INSERT INTO Belplichtige (ID, CORRESP_NAAM, P_NAAM, FISCAAL_PARTNER) "
            "VALUES (?, ?, ?, ?)");
        run(q, payer, {1, "J. de Vries", "A. de Vries-Jansen", "J"});
        run(q, payer, {2, "P. Bakker", "", "N"});
        run(q, payer, {3, "M. Visser", "", "N"});
        const QString gift = QStringLiteral(
            "INSERT INTO Pga_Giften (ID, CAT, OMSCHRIJVING, BEDRAG, AANGEVER) "
            "VALUES (?, ?, ?, ?, ?)");
        run(q, gift, {1, "1", "Rode Kruis", 100.0, "1"});
        run(q, gift, {1, "1", "Kerk", 250.5, "1"});
        run(q, gift, {1, "1", "Correctie teveel gegeven", -25.0, "2"});
        run(q, gift, {1, "2", "Lijfrente goede doel (notariele akte)", 1200.0, "1"});
        run(q, gift, {2, "1", "Voedselbank", 60.0, "1"});
        run(q, gift, {2, "2", "Periodieke gift vereniging", 480.75, "1"});
        // The sums as an earlier session left them.
        const QString totals = QStringLiteral(
            "INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU, DR_GIFTEN) VALUES (?, ?, ?, ?)");
        // The first two sums agree with the lines above: for taxpayer 1, 100 + 250.5 - 25 = 325.5
        // in category 1 and 1200 in category 2.
        run(q, totals, {1, 325.5, 1200.0, 1234.56});
        run(q, totals, {2, 60.0, 480.75, 412.3});
        db.commit();
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, hence the
    // inner block that ends both first.
    QSqlDatabase::removeDatabase(demoConnection);
}
