#include "data/PercentOf.h"

namespace {

// Wide enough for the product of two money values in ten-thousandths.
__extension__ typedef __int128 Wide;

} // namespace

Money percentOf(Money percent, Money total)
{
    const Wide product = static_cast<Wide>(percent.units()) * total.units();
    const Wide divisor = 1000000; // 100 percent, and the extra four decimals
    Wide quotient = product / divisor;
    const Wide twiceRest = (product % divisor) * 2;
    const int sign = product < 0 ? -1 : 1;
    const Wide absTwiceRest = twiceRest < 0 ? -twiceRest : twiceRest;
    if (absTwiceRest > divisor || (absTwiceRest == divisor && quotient % 2 != 0))
        quotient += sign;
    return Money::fromUnits(static_cast<std::int64_t>(quotient));
}
