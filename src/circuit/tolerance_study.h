// The Monte Carlo study of the antenna as cut: each slot's length, offset
// and position perturbed independently within the workshop's tolerances,
// each sample's response from the circuit model, and the figures of its
// match.
//
// Reproducible: sample k draws from its own generator, seeded from the
// study's seed and k alone (splitmix64), so the figures do not depend on
// the number of threads or on the order the samples are worked out in.  The
// uniform draws are exact functions of the seed; the normal ones go through
// the C library's log, sqrt and cos (Box-Muller), so they are the same for
// the same seed on the same platform (glibc on x86-64 here).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "circuit/cut_antenna.h"
#include "circuit/slot_array.h"
#include "design/antenna_design.h"

namespace zelbo {

enum class ToleranceDistribution {
    uniform,  // evenly within -t to +t
    normal,   // a normal distribution with sigma = t / 3 (t is the 3-sigma limit)
};

struct Tolerances {
    double length_mm = 0;
    double offset_mm = 0;
    double position_mm = 0;
    ToleranceDistribution distribution = ToleranceDistribution::uniform;
};

// The largest tolerances that leave the antenna one of the same kind: every
// slot longer than half its length, inside the broad wall, and the slots in
// their order along the guide (a quarter of the spacing).  A tolerance must
// be below these.
struct ToleranceLimits {
    double length_mm = 0;
    double offset_mm = 0;
    double position_mm = 0;
};
ToleranceLimits tolerance_limits(const CutAntenna& nominal);

struct StudySettings {
    std::size_t samples = 1000;
    std::uint64_t seed = 1;
    std::vector<double> freq_ghz;     // ascending (study_frequencies)
    double required_lo_ghz = 0;       // the required band: f0 -+ bandwidth / 2
    double required_hi_ghz = 0;
    unsigned threads = 1;             // 0: as many as the machine has
    ModelConstants constants;
};

struct SampleFigures {
    double best_match_ghz = 0;
    double s11_f0_db = 0;
    double vswr_f0 = 0;
    double bandwidth_mhz = 0;         // VSWR-2 band around the best match; 0 where there is none
    bool band_clipped = false;        // the band reaches an end of the frequencies
    bool meets_required_band = false; // VSWR <= 2 at every frequency of the required band
};

struct ToleranceStudy {
    SampleFigures nominal;            // the antenna as designed
    std::vector<SampleFigures> samples;
};

// The frequencies of a study: `points` evenly over f0 -+ 1.5 times the larger
// of the formula's and the required bandwidth (kept above the guide's
// cut-off), with f0 and the required band's two edges added.
std::vector<double> study_frequencies(const AntennaDesign& d, int points, double light_speed_mm_ghz);

// The settings of a study of the design (its required band, the frequencies).
StudySettings study_settings(const AntennaDesign& d, std::size_t samples, std::uint64_t seed, int points = 201);

// Sample k of a study: the antenna with every slot's length, offset and
// position drawn anew (in that order, slot by slot).
CutAntenna perturbed_antenna(const CutAntenna& nominal, const Tolerances& tol, std::uint64_t seed,
                             std::size_t sample);

// The figures of one antenna as cut over the study's frequencies.
SampleFigures sample_figures(const CutAntenna& cut, const StudySettings& s);

// The figures of a response given as |S11| at the study's frequencies.
SampleFigures figures_of_magnitudes(const std::vector<double>& magnitude, double freq0_ghz, const StudySettings& s);

// The study.  `progress` (if given) is called now and then on the calling
// thread with the number of samples done.
ToleranceStudy run_tolerance_study(const CutAntenna& nominal, const Tolerances& tol, const StudySettings& s,
                                   const std::function<void(std::size_t done)>& progress = {});

struct Spread {
    double p05 = 0, median = 0, p95 = 0;
};
// The 5 %, 50 % and 95 % points (linear between the sorted values).
Spread spread_of(std::vector<double> values);

}  // namespace zelbo
