#include "data/PercentOf.h"

#include "platform/db/WideArithmetic.h"

Money percentOf(Money percent, Money total)
{
    const std::int64_t divisor = 1000000; // 100 percent, and the extra four decimals
    return Money::fromUnits(WideArithmetic::mulDivHalfEven(percent.units(), total.units(), divisor));
}
