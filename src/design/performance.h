// Performance estimates of the slot array: the slot limit for the required
// bandwidth, gain, beamwidth, antenna bandwidth and the deviations of the
// waveguide from the nominal scaling and format.
#pragma once

#include "design/antenna_design.h"

namespace zelbo {

// max_slots = 0.5 f / bandwidth_ghz: the most slots that still give the
// required bandwidth.  Run after the slot count is entered and by the
// frequency and dimension change screens.
void compute_max_slots(AntennaDesign& d);

// The deviations of the waveguide from the nominal scaling (from the inner
// width and the frequency) and from the nominal format (from the inner width
// and height); part of compute_performance, and run alone by the checks of
// the values they depend on.
void compute_width_deviation(AntennaDesign& d);
void compute_format_deviation(AntennaDesign& d);
// The values these two steps store, leaving the record as it is.
float width_deviation_of(const AntennaDesign& d);
float format_deviation_of(const AntennaDesign& d);

// The estimates that close the design calculation, in this order:
// directivity_ratio, gain_dbi (+5 dB for the sector pattern), beamwidth_deg,
// antenna_bandwidth_ghz, width_deviation_pct, format_deviation_pct.
void compute_performance(AntennaDesign& d);

}  // namespace zelbo
