/*
 * Rounds a double to the stored float and finds an entered number in the inputs through the member
 * pointer of its table row, which is null for the pattern.
 */
#include "script/design_fields.h"

#include <cmath>
#include <stdexcept>

#include "design/design_conditions.h"

namespace zelbo {

namespace {

constexpr WarningField warnings[] = {
    {"width_warning", width_warning},
    {"format_warning", format_warning},
};

}  // namespace

std::span<const WarningField> warning_fields() { return warnings; }

std::optional<float> single_precision(double x) {
    // Halfway between the largest float and 2^128: from here on, rounding to
    // nearest gives an infinity.
    constexpr double overflow_limit = 0x1.ffffffp+127;
    // The negated comparison also turns away NaN, for which every less-than is false; a plain >=
    // test would let it through.
    if (!(std::fabs(x) < overflow_limit)) return std::nullopt;
    return static_cast<float>(x);
}

float& input_number(DesignInputs& in, EnteredValue v) {
    const EnteredValueRow& row = entered_value(v);
    if (!row.input) throw std::logic_error("the pattern is not a number");
    return in.*row.input;
}

float input_number(const DesignInputs& in, EnteredValue v) {
    const EnteredValueRow& row = entered_value(v);
    if (!row.input) throw std::logic_error("the pattern is not a number");
    return in.*row.input;
}

}  // namespace zelbo
