/*
 * Checks that multiplying two 64-bit integers and dividing by a third rounds the exact quotient
 * once, with ties going to the even neighbour. A table of worked cases gives fixed answers, among
 * them products that do not fit 64 bits. Where the compiler has a 128-bit integer, 200 000
 * pseudo-random inputs are also compared with a plain reference built on that type.
 */
#include "platform/db/WideArithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace {

struct MulDivCase
{
    std::int64_t a;
    std::int64_t b;
    std::int64_t divisor;
    std::int64_t expected;
};

class MulDivHalfEven : public testing::TestWithParam<MulDivCase>
{
};

TEST_P(MulDivHalfEven, RoundsTheExactQuotientOnce)
{
    const MulDivCase &c = GetParam();
    EXPECT_EQ(WideArithmetic::mulDivHalfEven(c.a, c.b, c.divisor), c.expected)
        << c.a << " * " << c.b << " / " << c.divisor;
}

constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();

// The partner share: percent and total in ten-thousandths over 1 000 000, as the totals use
// it, then products far past 64 bits and the signs.
INSTANTIATE_TEST_SUITE_P(
    WideArithmetic, MulDivHalfEven,
    testing::Values(MulDivCase{500000, 10001, 1000000, 5000}, // 50 % of 1,0001: 0,50005
                    MulDivCase{500000, 10003, 1000000, 5002}, // 0,50015 to even 0,5002
                    MulDivCase{500000, 10005, 1000000, 5002}, // 0,50025 to even 0,5002
                    MulDivCase{333333, 10000, 1000000, 3333}, // 33,3333 % of 1
                    MulDivCase{1000000, 123456789, 1000000, 123456789},
                    MulDivCase{0, max64, 1000000, 0},
                    MulDivCase{-500000, 10005, 1000000, -5002}, // ties keep their sign
                    MulDivCase{500000, -10007, 1000000, -5004},
                    MulDivCase{-500000, -10001, 1000000, 5000},
                    MulDivCase{-1, 3, 2, -2},               // -1,5 to even -2
                    MulDivCase{1, 5, 2, 2},                 // 2,5 to even 2
                    MulDivCase{1, 7, 2, 4},                 // 3,5 to even 4
                    MulDivCase{max64, max64, max64, max64}, // 126-bit product
                    MulDivCase{min64, 1, 1, min64},
                    MulDivCase{max64, 2, 4, max64 / 2 + 1}, // x,5 to the even neighbour
                    MulDivCase{1000000000000000000, 1000000, 1000000, 1000000000000000000},
                    MulDivCase{max64, 3, max64 - 1, 3}, MulDivCase{7, 1, max64, 0}));

#if defined(__SIZEOF_INT128__)
// What the totals computed before the portable version, with the compiler's 128-bit type.
std::int64_t reference(std::int64_t a, std::int64_t b, std::int64_t divisor)
{
    __extension__ typedef __int128 Wide;
    const Wide product = static_cast<Wide>(a) * b;
    Wide quotient = product / divisor;
    // Division truncates towards zero, so the rest has the product's sign. Doubling it compares
    // the dropped part with one half without fractions: -1 * 3 / 2 gives quotient -1 and twiceRest
    // -2.
    const Wide twiceRest = (product % divisor) * 2;
    // Taken from the product, since a quotient of 0 has lost the sign.
    const int sign = product < 0 ? -1 : 1;
    const Wide absTwiceRest = twiceRest < 0 ? -twiceRest : twiceRest;
    // More than half steps away from zero, exactly half only from an odd quotient: -3 / 2 goes
    // from -1 to -2, 5 / 2 stays 2. The comparison needs a positive divisor.
    if (absTwiceRest > divisor || (absTwiceRest == divisor && quotient % 2 != 0))
        quotient += sign;
    return static_cast<std::int64_t>(quotient);
}

TEST(WideArithmetic, GivesWhatTheCompilersWideIntegerGave)
{
    // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    std::mt19937_64 random(20081231);
    std::uniform_int_distribution<std::int64_t> percent(-2000000, 2000000);
    std::uniform_int_distribution<std::int64_t> amount(-1000000000000000000, 1000000000000000000);
    std::uniform_int_distribution<std::int64_t> small(-20000000, 20000000);
    for (int i = 0; i < 200000; ++i) {
        const std::int64_t p = percent(random);
        // Odd turns reach products of 2 * 10^24, past 64 bits; even turns stay near ordinary
        // totals. The quotient is at most 2 * 10^18, so the reference's cast back loses nothing.
        const std::int64_t t = i % 2 ? amount(random) : small(random);
        ASSERT_EQ(WideArithmetic::mulDivHalfEven(p, t, 1000000), reference(p, t, 1000000))
            << p << " * " << t;
    }
}
#endif

} // namespace
