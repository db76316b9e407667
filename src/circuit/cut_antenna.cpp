#include "circuit/cut_antenna.h"

#include <algorithm>
#include <cmath>

#include "design/design_conditions.h"
#include "design/geometry.h"
#include "design/shown_values.h"

namespace zelbo {

namespace {

// The design's slot length for another offset (steps 12 to 20 on a copy).
double length_at_offset(const AntennaDesign& d, double offset_mm) {
    AntennaDesign copy = d;
    copy.offset_x_mm = static_cast<float>(offset_mm);
    compute_slot_length(copy);
    return copy.slot_length_mm;
}

}  // namespace

CutAntenna cut_antenna(const AntennaDesign& d) {
    CutAntenna cut;
    cut.freq0_ghz = d.freq_ghz;
    cut.double_slots = omni_pattern(d);
    cut.width_mismatch = d.width_mismatch;
    cut.inner_width_mm = d.inner_width_mm;
    cut.inner_height_mm = d.inner_height_mm;
    cut.spacing_mm = slot_spacing_mm(d);
    cut.slot_width_mm = d.slot_width_mm;
    cut.conductance_coefficient = omni_pattern(d) ? d.conductance_coefficient / 2.0 : d.conductance_coefficient;
    // The formulas' length at the slot's offset: a tuned design's length
    // factor makes its slots longer than that, and so resonate lower.
    cut.design_length_mm = length_at_offset(d, d.offset_x_mm);
    cut.design_offset_mm = d.offset_x_mm;
    // A central difference over +-0.1 mm of offset (or the largest step that
    // stays inside the guide for a slot near its centre line).
    const double step = std::min(0.1, 0.5 * d.offset_x_mm);
    cut.length_per_offset = step > 0 ? (length_at_offset(d, d.offset_x_mm + step) -
                                        length_at_offset(d, d.offset_x_mm - step)) / (2 * step)
                                     : 0.0;
    // The slot table counts from the closed end (number 1 next to the short);
    // the model from the feed.  A slot lies at +x where it is above the
    // middle line on face 1 (below it on face 2, seen from that face).
    const SlotTable t = slot_table(d);
    if (t.slots.empty()) return cut;
    const double first_mm = t.slots.back().position_mm;
    for (auto s = t.slots.rbegin(); s != t.slots.rend(); ++s) {
        const bool plus_x = (s->side == SlotSide::above) == (s->face == 1);
        cut.slots.push_back({first_mm - s->position_mm, plus_x ? s->offset_mm : -s->offset_mm,
                             static_cast<double>(s->length_mm), s->face == 1 ? 1 : -1});
    }
    cut.short_z_mm = first_mm - t.short_plane_mm;
    return cut;
}

}  // namespace zelbo
