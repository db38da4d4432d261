/*
 * Checks how hasFiscalPartner judges the stored FISCAAL_PARTNER value. The value is written first,
 * then the question is asked before and after opening the tables, because the answer is false
 * until a call has been opened. A call for an ID without a taxpayer also gives false.
 */
#include "GiftDataFixture.h"

namespace {

struct PartnerCase
{
    std::string name;
    QVariant stored;
    bool partner;
};

class FiscalPartnerTest
    : public GiftDataFixture
    , public ::testing::WithParamInterface<PartnerCase>
{
};

// Only an exact "J" counts: no other case, no spaces around it.
TEST_P(FiscalPartnerTest, CountsOnlyAnExactJ)
{
    db.exec("UPDATE Belplichtige SET FISCAAL_PARTNER = ? WHERE ID = ?",
            {GetParam().stored, taxpayer});
    // This matters most for UpperJ: the "J" is already stored, yet it must not count until
    // openCall has run.
    EXPECT_FALSE(module.hasFiscalPartner()) << "before the tables are open";
    openCall();
    EXPECT_EQ(module.hasFiscalPartner(), GetParam().partner);
}

INSTANTIATE_TEST_SUITE_P(Stored, FiscalPartnerTest,
                         ::testing::Values(PartnerCase{"UpperJ", QStringLiteral("J"), true},
                                           PartnerCase{"LowerJ", QStringLiteral("j"), false},
                                           PartnerCase{"PaddedJ", QStringLiteral(" J "), false},
                                           PartnerCase{"No", QStringLiteral("N"), false},
                                           PartnerCase{"Null", QVariant(), false}),
                         caseName<PartnerCase>);

using FiscalPartnerNotFound = GiftDataFixture;

TEST_F(FiscalPartnerNotFound, NoneForATaxpayerNotInTheReturn)
{
    // An ID above both stored ones, so opening finds no taxpayer row.
    openCall(1, other + taxpayer + 100);
    EXPECT_FALSE(module.hasFiscalPartner());
}

} // namespace
