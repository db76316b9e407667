// Pieces shared by the free form and the picture form of a number.
#pragma once

#include <string>

#include "console/exact_decimal.h"

namespace zelbo {

// A non-zero magnitude in exponent form: the first digit, "." and the other
// digits when there are more, "E", the sign and the power of ten of the first
// digit with at least two digits.  {"1234568", 8} -> "1.234568E+07".
std::string exponent_form(const ExactDecimal& d);

// The magnitude as the free form writes it, without sign place and blank:
// rounded to 7 significant digits, then plain or in exponent form.
std::string free_number_digits(const ExactDecimal& exact);

}  // namespace zelbo
