#include "design/design_steps.h"

#include "design/design_conditions.h"
#include "design/geometry.h"
#include "design/performance.h"

namespace zelbo {

void steps_after_broad_side(AntennaDesign& d) { compute_entry_geometry(d); }

void steps_after_height(AntennaDesign& d) { compute_inner_height(d); }

void steps_after_bandwidth(AntennaDesign& d) { compute_bandwidth_ghz(d); }

bool steps_after_pattern(AntennaDesign& d) { return choose_slot_kind(d); }

bool steps_after_slot_count(AntennaDesign& d) {
    compute_max_slots(d);
    if (too_many_slots(d)) return false;
    compute_guide_wavelength(d);
    return true;
}

void steps_after_changed_broad_side(AntennaDesign& d) {
    compute_lambda0(d);
    compute_inner_width(d);
}

void steps_after_changed_height(AntennaDesign& d) {
    compute_inner_height(d);
    compute_max_slots(d);
    compute_guide_wavelength(d);
}

void steps_after_changed_frequency(AntennaDesign& d) {
    compute_max_slots(d);
    compute_lambda0(d);
    compute_guide_wavelength(d);
}

void steps_for_results(AntennaDesign& d) { run_design_calculation(d); }

namespace {

// The record as the entry leaves it when a value is refused for a problem:
// the values before it with the steps of their moments, and the refused
// value stored (with no row: every value and moment, before the
// calculation), so that no field holds what the refused steps gave.
AntennaDesign entered_before(const DesignInputs& in, const EnteredValueRow* refused) {
    AntennaDesign d;
    for (const EnteredValueRow& row : entered_values()) {
        store_entered(row, in, d);
        if (&row == refused) break;
        row.entered(d);
    }
    return d;
}

}  // namespace

namespace {

// The entry from the value at index `first` on, in place.
void enter_from(EnteredDesign& e, const DesignInputs& in, std::size_t first, EntryChecks checks) {
    AntennaDesign& d = e.design;
    const bool checked = checks == EntryChecks::stop_at_refusal;
    if (EntryStop stop = enter_values(in, d, first, checked); stop.refusal) {
        // Too many slots keeps the slot limit the message names.
        if (stop.refusal->problem) d = entered_before(in, &entered_values()[stop.row]);
        e.refusal = stop.refusal;
        return;
    }
    steps_for_results(d);
    if (const auto p = calculation_problem(d); p && checked) {
        d = entered_before(in, nullptr);
        e.refusal = DesignRefusal{EnteredValue::slot_count, p};
        return;
    }
    e.formula_slot_length_mm = d.slot_length_mm;
    e.formula_offset_x_mm = d.offset_x_mm;
    d.slot_length_mm *= in.length_factor;
    d.offset_x_mm *= in.offset_factor;
}

}  // namespace

EnteredDesign enter_design_from(EnteredDesign before, const DesignInputs& in, std::size_t first, EntryChecks checks) {
    EnteredDesign e = std::move(before);
    if (!e.refusal) enter_from(e, in, first, checks);
    return e;
}

void enter_design_into(EnteredDesign& e, const DesignInputs& in) {
    e.refusal.reset();
    enter_from(e, in, 0, EntryChecks::stop_at_refusal);
}

EnteredDesign enter_design_before(const DesignInputs& in, std::size_t row) {
    EnteredDesign e;
    AntennaDesign& d = e.design;
    const auto rows = entered_values();
    for (std::size_t i = 0; i < row && i < rows.size(); ++i) {
        store_entered(rows[i], in, d);
        if (auto refusal = rows[i].entered(d)) {
            if (refusal->problem) d = entered_before(in, &rows[i]);
            e.refusal = refusal;
            return e;
        }
    }
    return e;
}

EnteredDesign enter_design(const DesignInputs& in, EntryChecks checks) {
    return enter_design_from(EnteredDesign{}, in, 0, checks);
}

}  // namespace zelbo
