#include "TempDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldValue.h"
#include "platform/db/ResultRow.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using StoredCase = std::tuple<FieldKind, const char *>;

class StoredValueRead : public testing::TestWithParam<StoredCase>
{
};

// A value is read straight into its field's kind where its storage class allows; every
// other one as Qt's SQLite driver reads it, then converted. Both give what the conversion
// of Qt's value gives, type included.
TEST_P(StoredValueRead, IsWhatTheFieldKindMakesOfQtsValue)
{
    if (!TempDatabase::onSqlite())
        GTEST_SKIP() << "SQLite's storage classes";
    const FieldKind kind = std::get<0>(GetParam());
    const char *const stored = std::get<1>(GetParam());
    TempDatabase db;
    db.exec(QStringLiteral("CREATE TABLE Loose (V)")); // no affinity: each value keeps its class
    db.exec(QStringLiteral("INSERT INTO Loose (V) VALUES (%1)").arg(QLatin1String(stored)));
    const QVariant expected = FieldValue::normalized(kind, db.scalar("SELECT V FROM Loose"));

    QVariant read;
    Connection::forAlias(QStringLiteral("ZYL08"))
        .readRows(QStringLiteral("SELECT V FROM Loose"), {},
                  [&](const ResultRow &row) { read = row.valueOf(0, kind); });
    EXPECT_EQ(read.metaType(), expected.metaType()) << stored;
    EXPECT_EQ(read, expected) << stored;
}

std::string storedCaseName(const testing::TestParamInfo<StoredCase> &info)
{
    static const char *const kinds[] = {"AutoIncrement", "Integer", "Text", "Money"};
    return kinds[int(std::get<0>(info.param))] + std::to_string(info.index % 9);
}

INSTANTIATE_TEST_SUITE_P(Engine, StoredValueRead,
                         testing::Combine(testing::Values(FieldKind::Integer, FieldKind::Money,
                                                          FieldKind::Text),
                                          testing::Values("42", "-7", "2.5", "'abc'", "'42'",
                                                          "'12,50'", "''", "x'00ff'", "NULL")),
                         storedCaseName);

} // namespace
