#include "platform/db/WideArithmetic.h"

namespace {

struct Unsigned128
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

std::uint64_t magnitude(std::int64_t value)
{
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// Schoolbook multiplication on 32-bit halves.
Unsigned128 multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t mask = 0xffffffffu;
    const std::uint64_t lowLow = (a & mask) * (b & mask);
    const std::uint64_t lowHigh = (a & mask) * (b >> 32);
    const std::uint64_t highLow = (a >> 32) * (b & mask);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & mask) + (highLow & mask);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & mask)};
}

// Long division bit by bit: the low 64 bits of the quotient and the exact remainder. A
// dividend that fits in 64 bits (a share of an amount, mostly) is divided at once.
std::uint64_t divide(Unsigned128 dividend, std::uint64_t divisor, std::uint64_t &remainder)
{
    if (dividend.high == 0) {
        remainder = dividend.low % divisor;
        return dividend.low / divisor;
    }
    std::uint64_t quotient = 0;
    remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const std::uint64_t word = bit >= 64 ? dividend.high : dividend.low;
        // A remainder whose top bit is shifted out is above any 64-bit divisor.
        const bool overflow = (remainder >> 63) != 0;
        remainder = (remainder << 1) | ((word >> (bit % 64)) & 1u);
        quotient <<= 1;
        if (overflow || remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1u;
        }
    }
    return quotient;
}

} // namespace

namespace WideArithmetic {

std::int64_t mulDivHalfEven(std::int64_t a, std::int64_t b, std::int64_t divisor)
{
    const auto d = static_cast<std::uint64_t>(divisor);
    std::uint64_t rest = 0;
    std::uint64_t quotient = divide(multiply(magnitude(a), magnitude(b)), d, rest);
    const std::uint64_t toNext = d - rest;
    if (rest > toNext || (rest == toNext && (quotient & 1u) != 0))
        ++quotient;
    const bool negative = (a < 0) != (b < 0);
    return static_cast<std::int64_t>(negative ? 0 - quotient : quotient);
}

} // namespace WideArithmetic
