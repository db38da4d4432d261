/*
 * Damages a database file in each way FileDamage lists, opens the gifts table on it and checks
 * that the error carries the expected text and that the file's bytes stay the same.
 */
#include "CaseName.h"
#include "FileDamage.h"
#include "OpenError.h"
#include "TempDatabase.h"
#include "data/GiftTables.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString openError()
{
    Table table;
    table.setDatabaseName(QStringLiteral("ZYL08"));
    table.setTableName(GiftTables::pgaGiften().name);
    table.setFieldDefs(GiftTables::pgaGiften().fields);
    return openError(table);
}

class DamagedFile : public testing::TestWithParam<FileDamage>
{
};

TEST_P(DamagedFile, IsReportedWithSqlitesTextAndLeftAsItWas)
{
    if (!TempDatabase::onSqlite())
        GTEST_SKIP() << "a file of SQLite's";
    TempDatabase db;
    db.addTaxpayer(QStringLiteral("Jansen"), QString(), QStringLiteral("N"));
    const QByteArray bytes = GetParam().applyTo(db);

    EXPECT_EQ(openError(), GetParam().message.arg(db.file()));
    EXPECT_EQ(bytesOf(db.file()), bytes);
    // Opening a damaged file may not start a write-ahead log beside it.
    EXPECT_FALSE(QFile::exists(db.file() + QStringLiteral("-wal")));
    // The bytes are compared again after closing, because SQLite can also write to the file when
    // its last connection closes.
    Connection::closeAll();
    EXPECT_EQ(bytesOf(db.file()), bytes);
}

INSTANTIATE_TEST_SUITE_P(Open, DamagedFile, testing::ValuesIn(FileDamage::all()),
                         caseName<FileDamage>);

} // namespace
