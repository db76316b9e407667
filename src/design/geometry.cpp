// Every step below is one assignment: worked out in long double from the
// stored float fields and float constants, in the order of its formula, and
// rounded once when it is stored.  A later step reads the rounded field.
#include "design/geometry.h"

#include <cmath>

#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/extended_precision.h"
#include "design/performance.h"

namespace zelbo {

void compute_lambda0(AntennaDesign& d) { d.lambda0_mm = to_field(ext_of(light_speed_mm_ghz) / ext_of(d.freq_ghz)); }

void compute_inner_width(AntennaDesign& d) {
    d.inner_width_mm = to_field(ext_of(d.outer_width_mm) - 2 * ext_of(d.wall_mm));
}

void compute_width_mismatch(AntennaDesign& d) {
    d.width_mismatch = to_field(1 - ext_of(d.freq_ghz) * ext_of(d.inner_width_mm) / ext_of(nominal_width_freq));
}

void compute_single_slot_correction(AntennaDesign& d) {
    d.single_slot_correction = to_field(ext_of(d.width_mismatch) * ext_of(1.084f) / ext_of(1.067f) + 1);
}

void compute_inner_height(AntennaDesign& d) {
    d.inner_height_mm = to_field(ext_of(d.outer_height_mm) - 2 * ext_of(d.wall_mm));
}

void compute_bandwidth_ghz(AntennaDesign& d) { d.bandwidth_ghz = to_field(ext_of(d.bandwidth_mhz) / 1000); }

void compute_entry_geometry(AntennaDesign& d) {
    compute_lambda0(d);
    compute_inner_width(d);
    compute_width_mismatch(d);
    compute_single_slot_correction(d);
}

bool choose_slot_kind(AntennaDesign& d) {
    if (omni_pattern(d)) {
        d.slot_kind = "Doppelschlitze"_cp;
        d.slot_factor = 3.5f;
        return true;
    }
    if (sector_pattern(d)) {
        d.slot_kind = "Einzelschlitze"_cp;
        d.slot_factor = to_field(ext_of(2.09f) / ext_of(d.single_slot_correction));
        return true;
    }
    return false;
}

float guide_wavelength_mm(const AntennaDesign& d) {
    const ext ratio = ext_of(d.lambda0_mm) / (ext_of(d.inner_width_mm) * 2);
    return to_field(ext_of(d.lambda0_mm) / std::sqrt(1 - ratio * ratio));
}

void compute_guide_wavelength(AntennaDesign& d) { d.lambda_g_mm = guide_wavelength_mm(d); }

void compute_foil_constants(AntennaDesign& d) {
    const ext er = ext_of(d.foil_er);
    d.foil_decay_per_mm = to_field((er * 5 - 5) * std::sqrt(er) * ext_of(d.freq_ghz) / ext_of(light_speed_mm_ghz));
    d.foil_limit_factor = to_field(1 / std::sqrt((er + 1) / 2));
}

namespace {

// Step 20's length factor of the cover foil, (1 - q) exp(-p / (1.000001 - q) d) + q,
// which multiplies the length after the height correction.
ext foil_length_factor(const AntennaDesign& d) {
    const ext q = ext_of(d.foil_limit_factor);
    return (1 - q) * std::exp(-ext_of(d.foil_decay_per_mm) / (ext_of(1.000001f) - q) * ext_of(d.foil_mm)) + q;
}

// Step 14: the resonant length from the fit of the slot kind.
ext basic_slot_length(const AntennaDesign& d) {
    const ext w = ext_of(d.width_mismatch);
    const ext offset = ext_of(d.reference_offset_mm);
    if (sector_pattern(d))
        return (w * ext_of(0.155f) + ext_of(0.467f) + ext_of(0.0016f) * offset) * ext_of(d.lambda0_mm);
    return (w * ext_of(0.16f) + ext_of(0.475f) + ext_of(0.00157f) * offset + offset * offset * ext_of(0.00003f)) *
           ext_of(d.lambda0_mm);
}

}  // namespace

void compute_slot_geometry(AntennaDesign& d) {
    const ext pi = ext_of(pi_approx);

    // 9, 10: the conductance each slot must have, and what it has at the
    // largest offset.
    d.slot_conductance = to_field(1 / ext_of(d.slot_count));
    const ext c = std::cos(pi / (ext_of(d.lambda_g_mm) * 2) * ext_of(d.lambda0_mm));
    d.conductance_coefficient = to_field(c * c / (ext_of(d.lambda0_mm) * ext_of(d.inner_height_mm)) *
                                         ext_of(d.slot_factor) * ext_of(d.inner_width_mm) * ext_of(d.lambda_g_mm));

    // 11: the offset and its angle (arcsine through the arctangent).
    d.offset_sine = to_field(std::sqrt(ext_of(d.slot_conductance) / ext_of(d.conductance_coefficient)));
    const ext s = ext_of(d.offset_sine);
    d.offset_angle_rad = to_field(std::atan(s / std::sqrt(1 - s * s)));
    d.offset_x_mm = to_field(ext_of(d.inner_width_mm) * ext_of(d.offset_angle_rad) / pi);
    compute_slot_length(d);

    // 21: slot width.
    d.slot_width_mm = to_field(ext_of(12.7f) / ext_of(d.freq_ghz));
}

void compute_slot_length(AntennaDesign& d) {
    // 12: the offset scaled to the 172 mm reference guide.
    d.reference_offset_mm = to_field(ext_of(d.offset_x_mm) * ext_of(reference_width_mm) / ext_of(d.inner_width_mm));

    // 13 to 16: mismatch for the current f and a, fitted length, scaling and
    // wall-thickness correction.
    compute_width_mismatch(d);
    d.slot_length_basic_mm = to_field(basic_slot_length(d));
    d.slot_length_scaled_mm = to_field(ext_of(d.slot_length_basic_mm) / ext_of(1.01355f));
    d.slot_length_wall_mm =
        to_field((ext_of(0.8f) * ext_of(d.wall_mm) / ext_of(d.lambda0_mm) + 1) * ext_of(d.slot_length_scaled_mm));

    // 17, 18: height correction.
    d.offset_ratio = to_field(ext_of(d.offset_x_mm) / ext_of(d.inner_width_mm));
    const ext r = ext_of(d.offset_ratio);
    d.height_slope = to_field((ext_of(-0.035f) - ext_of(0.075f) * r - ext_of(1.5f) * r * r) * ext_of(0.8f));
    d.height_correction = to_field((ext_of(d.inner_height_mm) / (ext_of(d.inner_width_mm) * ext_of(0.244f)) - 1) *
                                   ext_of(d.height_slope));
    d.slot_length_height_mm =
        to_field(ext_of(d.slot_length_wall_mm) * ext_of(d.height_correction) + ext_of(d.slot_length_wall_mm));

    // 19, 20: cover foil.
    compute_foil_constants(d);
    d.slot_length_mm = to_field(foil_length_factor(d) * ext_of(d.slot_length_height_mm));
}

void run_design_calculation(AntennaDesign& d) {
    compute_slot_geometry(d);
    compute_performance(d);
}

}  // namespace zelbo
