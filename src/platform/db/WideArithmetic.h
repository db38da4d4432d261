#pragma once

#include <cstdint>

// Exact 64-bit products and their quotients without a compiler's 128-bit integer type.
namespace WideArithmetic {

// a * b / divisor (divisor > 0), the product kept exact in 128 bits, rounded once to the
// nearest whole number, a tie to the even neighbour. The quotient must fit in 64 bits.
std::int64_t mulDivHalfEven(std::int64_t a, std::int64_t b, std::int64_t divisor);

} // namespace WideArithmetic
