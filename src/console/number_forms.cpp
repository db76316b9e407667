// The two number forms: the free form of show_number (sign place, up to
// seven significant digits, one trailing blank) and the picture form of
// show_picture (numeric fields of "#" with an optional decimal point and
// leading "+", filled right-aligned and rounded half away from zero; "%"
// before a number too wide for its field).
#include "console/number_forms.h"

#include <cmath>
#include <cstddef>

#include "console/exact_decimal.h"

namespace zelbo {


namespace {

// A non-zero magnitude in exponent form: the first digit, "." and the other
// digits when there are more, "E", the sign and the power of ten of the first
// digit with at least two digits.  {"1234568", 8} -> "1.234568E+07".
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

// The magnitude as the free form writes it, without sign place and blank:
// rounded to 7 significant digits, then plain or in exponent form.
std::string free_number_digits(const ExactDecimal& exact) {
    const ExactDecimal d = round_to_digits(exact, 7);
    if (d.digits.empty()) return "0";

    const int k = static_cast<int>(d.digits.size());
    const int p = d.point - k;  // power of ten of the last digit
    if (p < -7 || p > 7 || k + p > 7) return exponent_form(d);

    if (p >= 0) return d.digits + std::string(static_cast<std::size_t>(p), '0');
    if (k + p > 0) {
        const auto whole = static_cast<std::size_t>(k + p);
        return d.digits.substr(0, whole) + '.' + d.digits.substr(whole);
    }
    return '.' + std::string(static_cast<std::size_t>(-(k + p)), '0') + d.digits;
}

}  // namespace

std::string free_number_text(float x) {
    std::string text(1, std::signbit(x) && x != 0.0f ? '-' : ' ');
    if (std::isnan(x)) {
        text = " NaN";
    } else if (std::isinf(x)) {
        text += "INF";
    } else {
        text += free_number_digits(exact_decimal(x));
    }
    text += ' ';
    return text;
}


namespace {

// One numeric field of a template.
struct PictureField {
    std::size_t length = 0;  // characters of the template it takes
    int positions = 0;       // before the point, the "+" included
    int decimals = 0;        // "#" behind the point
    bool has_point = false;
    bool plus_sign = false;
};

bool hash_at(std::string_view t, std::size_t i) { return i < t.size() && t[i] == '#'; }

// The field that starts at t[i], or one of length 0 when t[i] is plain text.
// A "." belongs to a field only with a "#" behind it, a "+" only with "#" or
// ".#" behind it, and a field holds at most one ".".
PictureField field_at(std::string_view t, std::size_t i) {
    PictureField f;
    std::size_t j = i;
    if (j < t.size() && t[j] == '+' &&
        (hash_at(t, j + 1) || (j + 1 < t.size() && t[j + 1] == '.' && hash_at(t, j + 2)))) {
        f.plus_sign = true;
        f.positions = 1;
        ++j;
    }
    while (hash_at(t, j)) {
        ++f.positions;
        ++j;
    }
    if (j < t.size() && t[j] == '.' && hash_at(t, j + 1)) {
        f.has_point = true;
        ++j;
        while (hash_at(t, j)) {
            ++f.decimals;
            ++j;
        }
    }
    if (f.positions == 0 && !f.has_point) return {};
    f.length = j - i;
    return f;
}

// Digit of the rounded magnitude at place `index` counted from the first
// digit of its integer part (negative indices lie before it: zeros).
char digit_at(const ExactDecimal& r, int index) {
    if (index < 0 || index >= static_cast<int>(r.digits.size())) return '0';
    return r.digits[static_cast<std::size_t>(index)];
}

std::string fill_field(const PictureField& f, float x) {
    const bool negative = x < 0.0f || (std::isnan(x) && std::signbit(x));
    const std::string sign = negative ? "-" : f.plus_sign ? "+" : "";
    if (!std::isfinite(x)) return "%" + sign + (std::isnan(x) ? "NaN" : "INF");

    const ExactDecimal exact = exact_decimal(x);
    const ExactDecimal r = round_to_decimals(exact, f.decimals);

    std::string whole;
    for (int i = 0; i < r.point; ++i) whole += digit_at(r, i);
    std::string fraction;
    if (f.has_point) {
        fraction = ".";
        for (int i = 0; i < f.decimals; ++i) fraction += digit_at(r, r.point + i);
    }

    const int needed = static_cast<int>(sign.size() + whole.size());
    if (needed <= f.positions) {
        if (whole.empty() && needed < f.positions) whole = "0";
        std::string number = sign + whole;
        return std::string(static_cast<std::size_t>(f.positions) - number.size(), ' ') + number + fraction;
    }
    if (needed - f.positions > 4) return "%" + sign + exponent_form(round_to_digits(exact, 7));
    return "%" + sign + whole + fraction;
}

}  // namespace

std::string picture_text(std::string_view picture, std::span<const float> values) {
    std::string text;
    std::size_t next_value = 0;
    std::size_t i = 0;
    while (i < picture.size()) {
        const PictureField f = field_at(picture, i);
        if (f.length == 0) {
            text += picture[i];
            ++i;
            continue;
        }
        if (next_value == values.size()) break;
        text += fill_field(f, values[next_value]);
        ++next_value;
        i += f.length;
    }
    return text;
}

}  // namespace zelbo
