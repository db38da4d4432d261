#include "CaseName.h"
#include "TempDatabase.h"
#include "data/GiftTables.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineError.h"
#include "platform/db/Table.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

void writeBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString openError()
{
    Table table;
    table.setDatabaseName(QStringLiteral("ZYL08"));
    table.setTableName(GiftTables::pgaGiften().name);
    table.setFieldDefs(GiftTables::pgaGiften().fields);
    try {
        table.open();
    } catch (const EngineError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

struct DamageCase
{
    const char *name;
    // Damages the file's bytes; the database was switched to a rollback journal first, so
    // the whole database is in the one file and switching it back would write its header.
    std::function<void(TempDatabase &, QByteArray &)> damage;
    QString message;
};

class DamagedFile : public testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedFile, IsReportedWithSqlitesTextAndLeftAsItWas)
{
    if (!TempDatabase::onSqlite())
        GTEST_SKIP() << "a file of SQLite's";
    TempDatabase db;
    db.addTaxpayer(QStringLiteral("Jansen"), QString(), QStringLiteral("N"));
    db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    QByteArray bytes = bytesOf(db.file());
    GetParam().damage(db, bytes);
    writeBytes(db.file(), bytes);

    const QString message = openError();
    EXPECT_EQ(message, QString(GetParam().message).arg(db.file()));
    EXPECT_EQ(bytesOf(db.file()), bytes);
    EXPECT_FALSE(QFile::exists(db.file() + QStringLiteral("-wal")));
    Connection::closeAll();
    EXPECT_EQ(bytesOf(db.file()), bytes);
}

// Overwrites the first page of the stored table with noise.
void damageTablePage(TempDatabase &db, QByteArray &bytes)
{
    const int page = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master "
                                              "WHERE name = 'Pga_Giften'")).toInt();
    const int pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    for (int i = 0; i < pageSize; ++i)
        bytes[(page - 1) * pageSize + i] = char(0xA5 ^ (i * 7));
}

const DamageCase damageCases[] = {
    {"Empty", [](TempDatabase &, QByteArray &b) { b.clear(); },
     "Database van alias ZYL08 niet te openen: %1 is leeg: file is not a database"},
    {"Truncated", [](TempDatabase &, QByteArray &b) { b.truncate(b.size() / 2 + 100); },
     "Database van alias ZYL08 niet te openen: database disk image is malformed"},
    {"GarbageHeader", [](TempDatabase &, QByteArray &b) { b.replace(0, 16, "Geen database!!"); },
     "Database van alias ZYL08 niet te openen: file is not a database"},
    {"DamagedPage", damageTablePage,
     "Database van alias ZYL08 niet te openen: database disk image is malformed: "
     "*** in database main *** Page 4: btreeInitPage() returns error code 11"},
};

INSTANTIATE_TEST_SUITE_P(Open, DamagedFile, testing::ValuesIn(damageCases),
                         caseName<DamageCase>);

} // namespace
