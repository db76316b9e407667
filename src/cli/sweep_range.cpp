#include "cli/sweep_range.h"

#include <charconv>
#include <cmath>
#include <string>

#include "cli/design_options.h"
#include "script/refusal_reason.h"
#include "cli/usage_error.h"

namespace zelbo {

namespace {

// The most values one --vary may give.
constexpr double max_values = 1e12;
// A range up to this many values is held as floats (256 KiB); a longer one
// is worked out value by value.
constexpr double held_values = 65536;

// NAME=A,B,C.
SweepRange value_list(const EnteredValueRow& found, const std::string& where, std::string_view list) {
    SweepRange range{found.value, {}, {}};
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view item = list.substr(start, comma - start);
        if (found.value == EnteredValue::pattern)
            range.patterns.push_back(option_pattern(item));
        else
            range.values.push_back(option_number(where, item));
        start = comma + 1;
    }
    return range;
}

// A number of the range: read as the dialogue reads it, and as a double for
// the steps so that 10:11:0.1 gives 10.1, 10.2 ... as if typed.
double range_number(const std::string& where, std::string_view text) {
    const float checked = option_number(where, text);
    double exact = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exact);
    if (error != std::errc{} || end != text.data() + text.size()) return checked;
    return exact;
}

}  // namespace

SweepRange parse_sweep_range(std::string_view text) {
    const std::string where = "--vary " + std::string(text);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) throw UsageError{where + ": NAME=FROM:TO:STEP or NAME=A,B,C expected"};
    const std::string_view name = text.substr(0, equals);
    const EnteredValueRow* found = entered_value_named(name);
    if (!found) throw UsageError{where + ": no design value \"" + std::string(name) + "\""};

    std::string_view rest = text.substr(equals + 1);
    if (rest.find(':') == std::string_view::npos) return value_list(*found, where, rest);
    if (found->value == EnteredValue::pattern)
        throw UsageError{where + ": the pattern takes a list (pattern=R,H), not a range"};
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t colon = rest.find(':');
        if ((i < 2) != (colon != std::string_view::npos)) throw UsageError{where + ": NAME=FROM:TO:STEP expected"};
        parts[i] = rest.substr(0, colon);
        if (i < 2) rest = rest.substr(colon + 1);
    }
    const double from = range_number(where, parts[0]);
    const double to = range_number(where, parts[1]);
    const double step = range_number(where, parts[2]);
    const double steps = (to - from) / step;
    if (step == 0 || !(steps >= -1e-9) || !std::isfinite(steps))
        throw UsageError{where + ": the step must lead from FROM to TO"};
    const double count = std::floor(steps * (1 + 1e-12) + 1e-9) + 1;
    if (count > max_values) throw UsageError{where + ": more than a million million values"};

    SweepRange range{found->value, {}, {}, from, step, static_cast<std::uint64_t>(count)};
    // Every value is checked now (the last one too: a range that leaves the
    // float range is refused before the first row).
    if (std::isnan(range_value(from, step, range.count - 1)))
        throw UsageError{where + ": beyond the range of the numbers"};
    if (count <= held_values) {
        range.values.reserve(range.count);
        for (std::uint64_t i = 0; i < range.count; ++i) range.values.push_back(range_value(from, step, i));
        range.count = 0;
    }
    return range;
}

}  // namespace zelbo
