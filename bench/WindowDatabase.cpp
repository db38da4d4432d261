/*
 * Builds a small SQLite return database with fixed contents and registers it under an alias.
 * create makes the schema first, then has fill add the rows, and finally points ZYL_ALIASES at the
 * alias file and writes the alias. The environment variable is process-wide, so it stays set after
 * create returns.
 */
#include "WindowDatabase.h"

#include "data/SchemaHelper.h"
#include "platform/db/AliasFile.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

QString WindowDatabase::fileIn(const QString &dir)
{
    return QDir(dir).filePath(QStringLiteral("zyl08.sqlite"));
}

QString WindowDatabase::aliasFileIn(const QString &dir)
{
    return QDir(dir).filePath(QStringLiteral("aliases.ini"));
}

void WindowDatabase::create(const QString &dir)
{
    SchemaHelper::createDatabase(fileIn(dir));
    fill(fileIn(dir));
    qputenv("ZYL_ALIASES", aliasFileIn(dir).toUtf8());
    AliasInfo alias;
    alias.name = QStringLiteral("ZYL08");
    alias.driver = QStringLiteral("sqlite");
    // The alias holds the folder and the file name separately; together they must name the same
    // file that fileIn returns.
    alias.path = dir;
    alias.database = QStringLiteral("zyl08.sqlite");
    AliasFile::write(alias);
}

void WindowDatabase::fill(const QString &file)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("bench-window"));
        db.setDatabaseName(file);
        db.open();
        // One transaction around all 2 030 inserts, so that they are not each committed to disk
        // separately.
        db.transaction();
        QSqlQuery q(db);
        for (int id : {1, 2}) {
            q.exec(QStringLiteral("INSERT INTO Belplichtige (ID, CORRESP_NAAM, "
                                  "FISCAAL_PARTNER) VALUES (%1, 'Bench', 'J')")
                       .arg(id));
            q.exec(QStringLiteral("INSERT INTO Tot_Pga (ID, DR_GIFTEN) VALUES (%1, 100)").arg(id));
            q.exec(QStringLiteral("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) "
                                  "VALUES (%1, 12.5, '1')")
                       .arg(id));
            for (const char *table : {"B_Totalen", "P_Totalen"})
                q.exec(QStringLiteral("INSERT INTO %1 (ID, PGA_GIFTEN) VALUES (%2, 0)")
                           .arg(QLatin1String(table))
                           .arg(id));
        }
        q.prepare(QStringLiteral("INSERT INTO Pga_Giften (ID, CAT, OMSCHRIJVING, BEDRAG, "
                                 "AANGEVER) VALUES (?, ?, 'Gift', ?, '1')"));
        for (int n = 0; n < 2020; ++n) {
            q.addBindValue(n < 20 ? 1 : 2);
            q.addBindValue(n % 2 ? QStringLiteral("1") : QStringLiteral("2"));
            q.addBindValue(10.0 + n);
            q.exec();
        }
        db.commit();
    }
    // The connection can only be removed once db and q are gone, which is why they live in the
    // inner block.
    QSqlDatabase::removeDatabase(QStringLiteral("bench-window"));
}
