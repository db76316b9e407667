// Each estimate is one assignment in long double from the stored floats,
// rounded once when stored (see extended_precision.h).
#include "design/performance.h"

#include <cmath>

#include "design/design_conditions.h"
#include "design/extended_precision.h"

namespace zelbo {

void compute_max_slots(AntennaDesign& d) {
    d.max_slots = to_field(ext_of(0.5f) * ext_of(d.freq_ghz) / ext_of(d.bandwidth_ghz));
}

void compute_performance(AntennaDesign& d) {
    const ext n = ext_of(d.slot_count);
    d.directivity_ratio = to_field(n * ext_of(d.lambda_g_mm) / ext_of(d.lambda0_mm));
    d.gain_dbi = to_field(std::log(ext_of(d.directivity_ratio)) / std::log(ext(10)) * 10);
    if (sector_pattern(d)) d.gain_dbi = to_field(ext_of(d.gain_dbi) + ext_of(sector_gain_db));
    d.beamwidth_deg = to_field(ext_of(50.7f) / (ext_of(d.lambda_g_mm) * n) * ext_of(d.lambda0_mm) * 2);
    d.antenna_bandwidth_ghz = to_field(ext_of(0.5f) * ext_of(d.freq_ghz) / n);
    compute_width_deviation(d);
    compute_format_deviation(d);
}

float width_deviation_of(const AntennaDesign& d) {
    return to_field(ext_of(d.inner_width_mm) * ext_of(d.freq_ghz) * 100 / ext_of(nominal_width_freq) - 100);
}

float format_deviation_of(const AntennaDesign& d) {
    return to_field(ext_of(d.inner_width_mm) / (ext_of(d.inner_height_mm) * ext_of(nominal_format)) * 100 - 100);
}

void compute_width_deviation(AntennaDesign& d) { d.width_deviation_pct = width_deviation_of(d); }

void compute_format_deviation(AntennaDesign& d) { d.format_deviation_pct = format_deviation_of(d); }

}  // namespace zelbo
