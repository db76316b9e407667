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
//   A slot of the length the design's formulas give for its offset
//   resonates at f0 (1 + e), and one cut to another length at that times
//   (the formulas' length) / (its length).
// - The slots as cut against the design's formulas (SlotCorrection): the
//   formulas' slots resonate off f0 by e = e0 + e_s sin(pi x / a) + e_w w
//   (w the design's width mismatch), and a pair of double slots has more
//   conductance than the design's slot factor gives it.  Both fitted on
//   full-wave runs of lone slots of designs other than the reference
//   designs (tools/fit-slot-resonance); with no_slot_correction the model
//   shows the slots the design intends: resonant at f0 with the design's
//   conductance.
// - Q: one constant for every design, fitted on full-wave runs (see
//   fitted_slot_q).
// - Left out: mutual coupling between the slots (inside and outside the
//   guide), the higher modes of the guide near each slot, losses in the
//   metal and the foil, and the coax adapter.
#pragma once

#include <vector>

#include "circuit/cut_antenna.h"

namespace zelbo {

// The slot's Q: fitted on the full-wave runs of the five reference designs
// of doc/validation.md with the fitted slot correction below
// (tools/fit-slot-q), checked on two others.
inline constexpr double fitted_slot_q = 14.2;
inline constexpr double physical_light_speed_mm_ghz = 299.792458;

// How the slots as cut differ from what the design's formulas intend.
struct SlotCorrection {
    double resonance_shift = 0;          // e0
    double resonance_per_sine = 0;       // e_s, per unit of sin(pi x / a)
    double resonance_per_mismatch = 0;   // e_w, per unit of the width mismatch
    double pair_conductance = 1;         // a double slot's conductance over the design's
};

// Fitted by tools/fit-slot-resonance on full-wave runs of 26 lone slots
// (20 single slots, 5 of them under a foil, and 6 pairs of double slots)
// of designs at 2.4 to 15 GHz in six guides, none of them a reference
// design; checked on the lone slots and the whole arrays of the reference
// designs and of two check designs (doc/validation.md).
inline constexpr SlotCorrection fitted_slot_correction{0.0117, -0.0307, -0.158, 1.20};
// The slots as the design intends them.
inline constexpr SlotCorrection no_slot_correction{};

struct ModelConstants {
    double slot_q = fitted_slot_q;
    double light_speed_mm_ghz = physical_light_speed_mm_ghz;
    SlotCorrection correction = fitted_slot_correction;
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
double slot_conductance(const CutAntenna& cut, const SlotAsCut& slot,
                        const SlotCorrection& correction = fitted_slot_correction);
double slot_resonance_ghz(const CutAntenna& cut, const SlotAsCut& slot,
                          const SlotCorrection& correction = fitted_slot_correction);

}  // namespace zelbo
