#include "circuit/cut_antenna.h"

#include <cmath>

#include "design/design_conditions.h"
#include "design/geometry.h"
#include "design/shown_values.h"

namespace zelbo {

int whole_slot_count(const AntennaDesign& d) { return static_cast<int>(std::floor(d.slot_count + 1e-9)); }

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
    cut.inner_width_mm = d.inner_width_mm;
    cut.inner_height_mm = d.inner_height_mm;
    cut.spacing_mm = slot_spacing_mm(d);
    cut.slot_width_mm = d.slot_width_mm;
    const bool pairs = omni_pattern(d);
    cut.conductance_coefficient = pairs ? d.conductance_coefficient / 2.0 : d.conductance_coefficient;
    cut.design_length_mm = d.slot_length_mm;
    cut.design_offset_mm = d.offset_x_mm;
    // A central difference over +-0.1 mm of offset (or the largest step that
    // stays inside the guide for a slot near its centre line).
    const double step = std::min(0.1, 0.5 * d.offset_x_mm);
    cut.length_per_offset = step > 0 ? (length_at_offset(d, d.offset_x_mm + step) -
                                        length_at_offset(d, d.offset_x_mm - step)) / (2 * step)
                                     : 0.0;
    const int n = whole_slot_count(d);
    for (int k = 0; k < n; ++k) {
        const double sign = k % 2 == 0 ? 1.0 : -1.0;
        const double z = k * cut.spacing_mm;
        cut.slots.push_back({z, sign * d.offset_x_mm, d.slot_length_mm, 1});
        if (pairs) cut.slots.push_back({z, sign * d.offset_x_mm, d.slot_length_mm, -1});
    }
    cut.short_z_mm = (n - 1) * cut.spacing_mm + short_distance_mm(d);
    return cut;
}

}  // namespace zelbo
