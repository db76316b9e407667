// Waveguide and slot geometry: the entry steps that the entry and change
// screens run as the values become known, and the design calculation that
// turns the entered parameters into the slot offset, length and width.
#pragma once

#include "design/antenna_design.h"

namespace zelbo {

// Entry steps, one assignment each.
void compute_lambda0(AntennaDesign& d);                 // 1: lambda0_mm = 300 / f
void compute_inner_width(AntennaDesign& d);             // 2: inner_width_mm = A - 2 t
void compute_width_mismatch(AntennaDesign& d);          // 3 (and 13): width_mismatch
void compute_single_slot_correction(AntennaDesign& d);  // 4: single_slot_correction
void compute_inner_height(AntennaDesign& d);            // 5: inner_height_mm = B - 2 t
void compute_bandwidth_ghz(AntennaDesign& d);           // 6: bandwidth_ghz = MHz / 1000

// Steps 1 to 4, after the outer broad side has been entered.
void compute_entry_geometry(AntennaDesign& d);

// Step 7: slot_kind and slot_factor from pattern_kind ("R" double slots with
// k = 3.5, "H" single slots with k = 2.09 / single_slot_correction).  Any
// other pattern_kind leaves both fields as they are and gives false.
bool choose_slot_kind(AntennaDesign& d);

// Step 8: lambda_g_mm of the fundamental mode; needs lambda0 / (2 a) < 1.
void compute_guide_wavelength(AntennaDesign& d);
// The value step 8 would store, leaving the record as it is.
float guide_wavelength_mm(const AntennaDesign& d);

// Steps 9 to 21: conductance, offset, slot length with its corrections, and
// slot width.  Needs slot_factor and lambda_g_mm of the current design.
void compute_slot_geometry(AntennaDesign& d);

// Steps 12 to 20: the slot length with its corrections for the offset
// offset_x_mm holds (the part of compute_slot_geometry after the offset).
// Also gives the length a slot would need at another offset.
void compute_slot_length(AntennaDesign& d);

// The whole design calculation: steps 9 to 21, then the performance
// estimates (steps 3 to 8 of performance.h).
void run_design_calculation(AntennaDesign& d);

// Step 19: foil_decay_per_mm and foil_limit_factor from the permittivity.
void compute_foil_constants(AntennaDesign& d);

}  // namespace zelbo
