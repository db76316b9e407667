// The exact decimal value of a stored real, and its rounding half away from
// zero.  Both number forms round the decimal digits of the value as it is
// stored (0.1 is stored as 0.100000001490116...), never a value that has
// already been rounded once in binary.
#pragma once

#include <string>

namespace zelbo {

// |x| = 0.digits * 10^point: digits has no leading and no trailing zeros and
// is empty for zero.  15 is {"15", 2}, 0.004 is {"4", -2}.
struct ExactDecimal {
    std::string digits;
    int point = 0;
};

// The exact magnitude of a finite x (the sign is the caller's).
ExactDecimal exact_decimal(float x);

// Keeps the first `count` digits (count may be zero or negative, which keeps
// none); the digit behind them rounds the magnitude up when it is 5 or more.
// The result again has no trailing zeros; a carry out of the first digit
// raises the point ("9995" kept to 3 digits is "1" with point + 1).
ExactDecimal round_to_digits(const ExactDecimal& d, int count);

// Rounded to `decimals` places behind the decimal point.
ExactDecimal round_to_decimals(const ExactDecimal& d, int decimals);

}  // namespace zelbo
