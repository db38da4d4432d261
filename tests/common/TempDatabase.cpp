#include "TempDatabase.h"

#include "data/SchemaHelper.h"
#include "platform/db/AliasFile.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <gtest/gtest.h>

TempDatabase::TempDatabase(const QString &alias, int busyTimeoutMs)
    : m_connectionName(QStringLiteral("test-raw-") + QUuid::createUuid().toString())
    , m_previousAliases(qgetenv("ZYL_ALIASES"))
{
    Connection::closeAll();
    SchemaHelper::createDatabase(file());
    qputenv("ZYL_ALIASES", aliasFile().toUtf8());
    AliasFile::write({alias, QStringLiteral("sqlite"), dir(), QStringLiteral("zyl08.sqlite"),
                      busyTimeoutMs});
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(file());
    db.open();
}

TempDatabase::~TempDatabase()
{
    Connection::closeAll();
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
    qputenv("ZYL_ALIASES", m_previousAliases);
}

QString TempDatabase::file() const
{
    return QDir(dir()).filePath(QStringLiteral("zyl08.sqlite"));
}

QString TempDatabase::aliasFile() const
{
    return QDir(dir()).filePath(QStringLiteral("aliases.ini"));
}

QSqlDatabase TempDatabase::raw() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery TempDatabase::run(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(raw());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

void TempDatabase::exec(const QString &sql, const QVariantList &values)
{
    run(sql, values);
}

QVariant TempDatabase::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = run(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

QStringList TempDatabase::rows(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = run(sql, values);
    QStringList result;
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols.append(q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        result.append(cols.join(QLatin1Char('|')));
    }
    return result;
}

int TempDatabase::addTaxpayer(const QString &name, const QString &partner,
                              const QString &fiscaalPartner)
{
    exec(QStringLiteral("INSERT INTO Belplichtige (CORRESP_NAAM, P_NAAM, FISCAAL_PARTNER) "
                        "VALUES (?, ?, ?)"),
         {name, partner, fiscaalPartner});
    return scalar(QStringLiteral("SELECT max(ID) FROM Belplichtige")).toInt();
}

void TempDatabase::addGift(int id, const QVariant &cat, const QVariant &amount,
                           const QString &description, const QString &aangever)
{
    exec(QStringLiteral("INSERT INTO Pga_Giften (ID, CAT, OMSCHRIJVING, BEDRAG, AANGEVER) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {id, cat, description, amount, aangever});
}

void TempDatabase::addTotals(int id, const QVariant &threshold)
{
    exec(QStringLiteral("INSERT INTO Tot_Pga (ID, DR_GIFTEN) VALUES (?, ?)"), {id, threshold});
}
