/*
 * Turns the text of one --vary option into the list of values a sweep enters for one design
 * number. The name before the equals sign is looked up first, then the three parts are cut at the
 * colons and read, and the count is worked out and checked before anything is stored. Input that
 * fails a check throws UsageError with the whole option text in front.
 */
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
constexpr double max_values = 1e9;

// A number of the range: read as the dialogue reads it, and as a double for
// the steps so that 10:11:0.1 gives 10.1, 10.2 ... as if typed.
double range_number(const std::string& where, std::string_view text) {
    const float checked = option_number(where, text);
    double exact = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exact);
    // from_chars takes no leading plus sign, so "+5" falls back to the float reading.
    if (error != std::errc{} || end != text.data() + text.size()) return checked;
    return exact;
}

}  // namespace

SweepRange parse_sweep_range(std::string_view text) {
    const std::string where = "--vary " + std::string(text);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) throw UsageError{where + ": NAME=FROM:TO:STEP expected"};
    const std::string_view name = text.substr(0, equals);
    const EnteredValueRow* found = entered_value_named(name);
    if (!found) throw UsageError{where + ": no design value \"" + std::string(name) + "\""};
    if (!found->input) throw UsageError{where + ": the pattern is not a number"};

    std::string_view rest = text.substr(equals + 1);
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t colon = rest.find(':');
        // The first two parts must have a colon after them and the third must not, so both 1:2 and
        // 1:2:3:4 are refused.
        if ((i < 2) != (colon != std::string_view::npos)) throw UsageError{where + ": NAME=FROM:TO:STEP expected"};
        parts[i] = rest.substr(0, colon);
        if (i < 2) rest = rest.substr(colon + 1);
    }
    const double from = range_number(where, parts[0]);
    const double to = range_number(where, parts[1]);
    const double step = range_number(where, parts[2]);
    const double steps = (to - from) / step;
    // A negative step is fine when TO lies below FROM: 5:1:-2 gives 2 steps. Written with a
    // negation, the comparison also refuses NaN.
    if (step == 0 || !(steps >= -1e-9) || !std::isfinite(steps))
        throw UsageError{where + ": the step must lead from FROM to TO"};
    // The small slack keeps TO when the division falls just short: 0:0.3:0.1 gives
    // 2.9999999999999996 steps, which count as 3 and so make 4 values.
    const double count = std::floor(steps * (1 + 1e-12) + 1e-9) + 1;
    if (count > max_values) throw UsageError{where + ": more than a thousand million values"};

    SweepRange range{found->value, {}};
    range.values.reserve(static_cast<std::size_t>(count));
    for (long long i = 0; i < static_cast<long long>(count); ++i) {
        // Multiplying afresh for each value keeps rounding errors from adding up along the range.
        const double x = from + static_cast<double>(i) * step;
        char buffer[40];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
        range.values.push_back(option_number(where, std::string_view(buffer, static_cast<std::size_t>(end - buffer))));
    }
    return range;
}

}  // namespace zelbo
