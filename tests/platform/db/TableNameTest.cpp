/*
 * Checks that the stored name of a table is its system name without a final .db, in upper, lower
 * or mixed case.
 */
#include "platform/db/TableName.h"

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char *system;
    const char *stored;
};

class TableNameStored : public testing::TestWithParam<NameCase>
{
};

TEST_P(TableNameStored, DropsOnlyATrailingDbExtension)
{
    EXPECT_EQ(TableName::stored(QString::fromUtf8(GetParam().system)),
              QString::fromUtf8(GetParam().stored));
}

// Only one extension goes: "x.db.db" gives "x.db". The dot is needed, so "xdb" stays whole, and
// ".db" alone leaves an empty name.
INSTANTIATE_TEST_SUITE_P(TableName, TableNameStored,
                         testing::Values(NameCase{"B_Totalen.DB", "B_Totalen"},
                                         NameCase{"Tot_Pga.db", "Tot_Pga"},
                                         NameCase{"Pga_Giften.Db", "Pga_Giften"},
                                         NameCase{"Tot_Pga", "Tot_Pga"}, NameCase{"x.dbx", "x.dbx"},
                                         NameCase{"x.db.bak", "x.db.bak"},
                                         NameCase{"x.db.db", "x.db"}, NameCase{"xdb", "xdb"},
                                         NameCase{"", ""}, NameCase{".db", ""}));

} // namespace
