#include "design/entered_values.h"

#include "design/design_steps.h"
#include "design/geometry.h"
#include "design/performance.h"

namespace zelbo {

namespace {

using V = EnteredValue;
using Refusal = std::optional<DesignRefusal>;

Refusal refused(V value, std::optional<DesignProblem> p) {
    if (!p) return std::nullopt;
    return DesignRefusal{value, p};
}

}  // namespace

Refusal frequency_entered(AntennaDesign& d) {
    compute_lambda0(d);
    return refused(V::frequency, frequency_problem(d));
}

Refusal wall_entered(AntennaDesign& d) { return refused(V::wall, wall_problem(d)); }

Refusal width_entered(AntennaDesign& d) {
    steps_after_broad_side(d);
    return refused(V::width, width_problem(d));
}

Refusal height_entered(AntennaDesign& d) {
    steps_after_height(d);
    return refused(V::height, height_problem(d));
}

Refusal foil_entered(AntennaDesign& d) { return refused(V::foil, foil_thickness_problem(d)); }

// A permittivity beyond the range of the foil's formulas is the foil's
// problem (its message names the cover foil); a negative one or one below 1
// the permittivity's.
Refusal permittivity_entered(AntennaDesign& d) {
    compute_foil_constants(d);
    const auto p = permittivity_problem(d);
    return refused(p && names_the_permittivity(*p) ? V::permittivity : V::foil, p);
}

Refusal bandwidth_entered(AntennaDesign& d) {
    steps_after_bandwidth(d);
    compute_max_slots(d);
    return refused(V::bandwidth, bandwidth_problem(d));
}

Refusal pattern_entered(AntennaDesign& d) {
    steps_after_pattern(d);
    return refused(V::pattern, pattern_problem(d));
}

// The slot limit first: a count above it goes back to the bandwidth before
// the count itself is looked at.
Refusal slot_count_entered(AntennaDesign& d) {
    if (!steps_after_slot_count(d)) return DesignRefusal{V::slot_count, std::nullopt};
    return refused(V::slot_count, slot_count_problem(d));
}


std::span<const EnteredValueRow> entered_values() { return entered_value_rows; }

const EnteredValueRow& entered_value(EnteredValue v) {
    for (const EnteredValueRow& row : entered_value_rows)
        if (row.value == v) return row;
    return entered_value_rows[0];
}

const EnteredValueRow* entered_value_named(std::string_view name) {
    for (const EnteredValueRow& row : entered_value_rows)
        if (row.name == name) return &row;
    return nullptr;
}

namespace {

// The row at index I and those after it, each row's field and moment known
// here, so that every moment is called directly.
template <std::size_t I>
EntryStop enter_values_from(const DesignInputs& in, AntennaDesign& d, std::size_t first, bool checked) {
    if constexpr (I == entered_value_count) {
        return {std::nullopt, I};
    } else {
        constexpr const EnteredValueRow& row = entered_value_rows[I];
        if (I >= first) {
            store_entered(row, in, d);
            if (auto refusal = row.entered(d); refusal && checked) return {refusal, I};
        }
        return enter_values_from<I + 1>(in, d, first, checked);
    }
}

}  // namespace

EntryStop enter_values(const DesignInputs& in, AntennaDesign& d, std::size_t first, bool checked) {
    return enter_values_from<0>(in, d, first, checked);
}

}  // namespace zelbo
