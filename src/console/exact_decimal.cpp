#include "console/exact_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace zelbo {

namespace {

// A float's exact decimal expansion has at most 112 significant digits (the
// odd 24-bit mantissa times 5^149 for the smallest exponent), so 120 digits
// behind the first one print it without any rounding.
constexpr int exact_precision = 120;

void drop_trailing_zeros(std::string& digits) {
    const auto last = digits.find_last_not_of('0');
    digits.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

ExactDecimal exact_decimal(float x) {
    ExactDecimal d;
    const double magnitude = std::fabs(static_cast<double>(x));
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return d;

    char text[exact_precision + 16];
    const auto written =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, exact_precision);
    // "d.ddd...e+XX"
    const std::string_view all(text, static_cast<std::size_t>(written.ptr - text));
    const auto e_at = all.find('e');
    d.digits.reserve(exact_precision + 1);
    d.digits.push_back(all[0]);
    d.digits.append(all.substr(2, e_at - 2));
    drop_trailing_zeros(d.digits);

    int power = 0;
    const auto exponent = all.substr(e_at + 1);
    const char* first = exponent.data() + (exponent[0] == '+' ? 1 : 0);
    std::from_chars(first, exponent.data() + exponent.size(), power);
    d.point = power + 1;
    return d;
}

ExactDecimal round_to_digits(const ExactDecimal& d, int count) {
    if (count >= static_cast<int>(d.digits.size())) return d;
    if (count < 0) return {};

    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    ExactDecimal r{d.digits.substr(0, static_cast<std::size_t>(count)), d.point};
    if (up) {
        // Add one to the last kept digit; nines become zeros and carry on.
        int i = count - 1;
        while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
            r.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++r.digits[static_cast<std::size_t>(i)];
        } else {
            r.digits.insert(r.digits.begin(), '1');
            ++r.point;
        }
    }
    drop_trailing_zeros(r.digits);
    if (r.digits.empty()) r.point = 0;
    return r;
}

ExactDecimal round_to_decimals(const ExactDecimal& d, int decimals) {
    if (d.digits.empty()) return d;
    return round_to_digits(d, d.point + decimals);
}

}  // namespace zelbo
