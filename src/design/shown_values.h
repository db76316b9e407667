// Values that the screens and reports show but the design record does not
// keep: each is worked out from the stored fields when it is shown, in long
// double, and rounded to float like a field.
#pragma once

#include "design/antenna_design.h"

namespace zelbo {

float inner_ratio(const AntennaDesign& d);            // a / b
float min_length_mm(const AntennaDesign& d);          // (N + 1) lambda_g / 2 + 2 t
float slot_spacing_mm(const AntennaDesign& d);        // lambda_g / 2
float short_distance_mm(const AntennaDesign& d);      // lambda_g / 4, last slot to short
float adapter_distance_mm(const AntennaDesign& d);    // lambda_g / 8, coax adapter
float guide_ratio(const AntennaDesign& d);            // lambda_g / lambda0
float gain_dbd(const AntennaDesign& d);               // gain_dbi - 2.15
float antenna_bandwidth_mhz(const AntennaDesign& d);  // antenna_bandwidth_ghz * 1000

}  // namespace zelbo
