#pragma once

#include "QtPrinters.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

// A real SQLite return database in a temporary folder, made by the schema helper, with an
// alias file naming it "ZYL08" installed through $ZYL_ALIASES. Its own raw connection lets
// a test seed and read the file the way the host would, beside the engine.
class TempDatabase
{
public:
    explicit TempDatabase(const QString &alias = QStringLiteral("ZYL08"), int busyTimeoutMs = 200);
    ~TempDatabase();
    TempDatabase(const TempDatabase &) = delete;
    TempDatabase &operator=(const TempDatabase &) = delete;

    QString dir() const { return m_dir.path(); }
    QString file() const;
    QString aliasFile() const;

    // Runs a statement on the raw connection; fails the test on an error.
    void exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // Every row, each as its columns joined by "|" (null as "NULL").
    QStringList rows(const QString &sql, const QVariantList &values = {});
    QSqlDatabase raw() const;

    // Inserts a taxpayer and returns its ID.
    int addTaxpayer(const QString &name, const QString &partner, const QString &fiscaalPartner);
    void addGift(int id, const QVariant &cat, const QVariant &amount,
                 const QString &description = QStringLiteral("gift"),
                 const QString &aangever = QStringLiteral("1"));
    void addTotals(int id, const QVariant &threshold = 100.0);

private:
    QSqlQuery run(const QString &sql, const QVariantList &values);

    QTemporaryDir m_dir;
    QString m_connectionName;
    QByteArray m_previousAliases;
};
