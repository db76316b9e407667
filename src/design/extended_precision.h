// The arithmetic of the design formulas: every step is worked out in long
// double (64-bit mantissa on the x87 unit) from float fields and float
// constants, and rounded to float once, when it is stored in its field.
#pragma once

#include <limits>

namespace zelbo {

using ext = long double;

// A float field or constant as an operand of a formula step.  Writing every
// operand through ext() keeps float * float from being worked out in float.
constexpr ext ext_of(float v) { return static_cast<ext>(v); }

// Rounds the value of a step to the float stored in its field.  A value
// beyond the float range becomes an infinity, as the hardware rounds it
// (the check functions of design_problems.h look for it), without relying
// on an out-of-range conversion.
constexpr float to_field(ext v) {
    // Halfway between the largest float and 2^128: from here on, rounding to
    // nearest gives the infinity.
    constexpr ext overflow_limit = 0x1.ffffffp+127L;
    if (v >= overflow_limit) return std::numeric_limits<float>::infinity();
    if (v <= -overflow_limit) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

}  // namespace zelbo
