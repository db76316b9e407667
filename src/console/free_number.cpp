// The free number form of show_number: sign place, up to seven significant
// digits, one trailing blank.
#include <cmath>

#include "console/exact_decimal.h"
#include "console/number_forms.h"
#include "console/number_text.h"

namespace zelbo {

// Needs at least one digit, since digits[0] is read unchecked; free_number_digits returns "0" for
// zero before coming here. {"15", -9} gives "1.5E-10".
std::string exponent_form(const ExactDecimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    const int power = d.point - 1;
    text += 'E';
    text += power < 0 ? '-' : '+';
    const int magnitude = power < 0 ? -power : power;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

std::string free_number_digits(const ExactDecimal& exact) {
    const ExactDecimal d = round_to_digits(exact, 7);
    if (d.digits.empty()) return "0";

    const int k = static_cast<int>(d.digits.size());
    const int p = d.point - k;  // power of ten of the last digit
    // Plain form holds at most seven places behind the point and seven digits before it. 10000000
    // is {"1", 8}, so k + p is 8 and it becomes "1E+07".
    if (p < -7 || p > 7 || k + p > 7) return exponent_form(d);

    if (p >= 0) return d.digits + std::string(static_cast<std::size_t>(p), '0');
    if (k + p > 0) {
        const auto whole = static_cast<std::size_t>(k + p);
        return d.digits.substr(0, whole) + '.' + d.digits.substr(whole);
    }
    // No zero is written before the point: 0.0625 is {"625", -1}, k + p is -1, and the result is
    // ".0625".
    return '.' + std::string(static_cast<std::size_t>(-(k + p)), '0') + d.digits;
}

std::string free_number_text(float x) {
    // Negative zero gets the blank, not a minus.
    std::string text(1, std::signbit(x) && x != 0.0f ? '-' : ' ');
    if (std::isnan(x)) {
        // Replaces the sign place too, so a NaN never shows its sign.
        text = " NaN";
    } else if (std::isinf(x)) {
        text += "INF";
    } else {
        text += free_number_digits(exact_decimal(x));
    }
    text += ' ';
    return text;
}

}  // namespace zelbo
