// The circuit model of a slot array: the TE10 guide as a transmission line
// with the slots as shunt admittances across it and the short circuit at
// its end.  Every admittance is normalised to the guide's wave admittance.
//
// - Guide: the TE10 mode of the inner broad side a,
//   beta(f) = 2 pi / lambda0 * sqrt(1 - (lambda0 / 2a)^2), lambda0 = c / f
//   with the physical speed of light (the design itself uses 300 mm GHz).
// - Slot: y(f) = g(f) / (1 + j Q (f / f_r - f_r / f)), the resonance of a
//   longitudinal broad-wall slot seen from the guide: the conductance is
//   largest at the slot's resonance f_r and falls off on either side, the
//   susceptance is capacitive below it, zero at it and inductive above it.
//   g(f) is the design's conductance relation for the slot's offset,
//   g = K sin^2(pi x / a), K the design's conductance coefficient at f0,
//   carried over the band by the frequency dependence of Stevenson's
//   formula, (lambda_g / lambda0) cos^2(pi lambda0 / 2 lambda_g).
//   f_r is f0 for a slot cut as designed; a slot cut longer or shorter, or
//   at another offset than its length was corrected for, resonates at
//   f0 * (the design's length for its offset) / (its length).
// - Q: one constant for every design, fitted on full-wave runs (see
//   fitted_slot_q).
// - Left out: mutual coupling between the slots (inside and outside the
//   guide), the higher modes of the guide near each slot, losses in the
//   metal and the foil, and the coax adapter.
#pragma once

#include <vector>

#include "circuit/cut_antenna.h"

namespace zelbo {

// The slot's Q, the one constant of the model that the design does not
// give: fitted on the full-wave runs of the five reference designs of
// doc/validation.md (tools/fit-slot-q), checked on two others.
inline constexpr double fitted_slot_q = 13.9;
inline constexpr double physical_light_speed_mm_ghz = 299.792458;

struct ModelConstants {
    double slot_q = fitted_slot_q;
    double light_speed_mm_ghz = physical_light_speed_mm_ghz;
};

struct ShuntSlot {
    double z_mm = 0;                // place along the guide
    double conductance_f0 = 0;      // resonant conductance at f0
    double resonance_ghz = 0;       // f_r
    double inverse_resonance = 0;   // 1 / f_r
};

struct SlotArray {
    double freq0_ghz = 0;
    double inner_width_mm = 0;
    double short_z_mm = 0;
    double spacing_mm = 0;          // the designed spacing (the model's reference section)
    double reference_z_mm = 0;      // the reference plane: the first slot's designed centre
    ModelConstants constants;
    std::vector<ShuntSlot> slots;   // sorted along the guide
};

// The circuit of an antenna as cut.
SlotArray slot_array(const CutAntenna& cut, const ModelConstants& constants = {});

// The resonant conductance and the resonance of one slot of the antenna.
double slot_conductance(const CutAntenna& cut, const SlotAsCut& slot);
double slot_resonance_ghz(const CutAntenna& cut, const SlotAsCut& slot);

}  // namespace zelbo
