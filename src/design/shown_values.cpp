#include "design/shown_values.h"

#include "design/extended_precision.h"

namespace zelbo {

float inner_ratio(const AntennaDesign& d) { return to_field(ext_of(d.inner_width_mm) / ext_of(d.inner_height_mm)); }

float min_length_mm(const AntennaDesign& d) {
    return to_field((ext_of(d.slot_count) + 1) * ext_of(d.lambda_g_mm) / 2 + 2 * ext_of(d.wall_mm));
}

float slot_spacing_mm(const AntennaDesign& d) { return to_field(ext_of(d.lambda_g_mm) / 2); }

float short_distance_mm(const AntennaDesign& d) { return to_field(ext_of(d.lambda_g_mm) / 4); }

float adapter_distance_mm(const AntennaDesign& d) { return to_field(ext_of(d.lambda_g_mm) / 8); }

float guide_ratio(const AntennaDesign& d) { return to_field(ext_of(d.lambda_g_mm) / ext_of(d.lambda0_mm)); }

float gain_dbd(const AntennaDesign& d) { return to_field(ext_of(d.gain_dbi) - ext_of(dipole_gain_db)); }

float antenna_bandwidth_mhz(const AntennaDesign& d) { return to_field(ext_of(d.antenna_bandwidth_ghz) * 1000); }

}  // namespace zelbo
