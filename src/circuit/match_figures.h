// The figures of a match read off |S11| over frequency, the same way for the
// model, a full-wave run or a measurement: the best match, S11 and VSWR at
// f0, and the VSWR-2 band around the best match.
#pragma once

#include <optional>
#include <span>

namespace zelbo {

struct VswrBand {
    double lo_ghz = 0;
    double hi_ghz = 0;
    bool clipped = false;  // it reaches an end of the frequencies: at least this wide
    double width_mhz() const { return (hi_ghz - lo_ghz) * 1000; }
};

struct MatchFigures {
    double best_match_ghz = 0;     // the smallest |S11|, refined by a parabola through |S11|^2
    double best_match_s11_db = 0;  // |S11| at the smallest sample
    double s11_f0_db = 0;          // at f0, interpolated in dB between the samples around it
    double vswr_f0 = 0;
    std::optional<VswrBand> band;  // empty: the VSWR is above 2 even at the best match
};

// The figures of |S11| at ascending frequencies (at least one).  A band
// edge lies where the VSWR, interpolated linearly between two samples,
// crosses 2.  f0 outside the frequencies takes the nearest end's values.
MatchFigures match_figures(std::span<const double> freq_ghz, std::span<const double> s11_magnitude, double f0_ghz);

// Whether the VSWR stays at or below 2 at every sample from lo to hi.
bool vswr_within_2(std::span<const double> freq_ghz, std::span<const double> s11_magnitude, double lo_ghz,
                   double hi_ghz);

}  // namespace zelbo
