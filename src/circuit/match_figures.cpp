/*
 * Takes the smallest |S11| sample as the best match, interpolates in dB for S11 and VSWR at f0,
 * and walks outwards from the best sample for the VSWR-2 band. Frequencies must strictly ascend,
 * because the parabola divides by their differences. Empty input or unequal lengths return the
 * default figures.
 */
#include "circuit/match_figures.h"

#include <algorithm>
#include <cmath>

#include "circuit/array_response.h"

namespace zelbo {

namespace {

double db20(double m) { return 20 * std::log10(std::max(m, 1e-300)); }

// The vertex of the parabola through three points, kept between the outer two.
double parabola_vertex(double x0, double y0, double x1, double y1, double x2, double y2) {
    const double d01 = (y1 - y0) / (x1 - x0);
    const double d12 = (y2 - y1) / (x2 - x1);
    const double curvature = (d12 - d01) / (x2 - x0);
    // The negated test also catches NaN. A flat or downward-bending curve has no minimum, so the
    // middle point stands.
    if (!(curvature > 0)) return x1;
    const double x = 0.5 * (x0 + x1) - d01 / (2 * curvature);
    return std::clamp(x, x0, x2);
}

double crossing(double x0, double x1, double y0, double y1, double level) {
    // Equal or non-finite values give no slope to follow, so the edge falls on x0 if its value is
    // within the level, else on x1. In the ordinary case VSWR 1.5 at 9.0 and 2.5 at 9.1 put the
    // edge at 9.05.
    if (y1 == y0 || !std::isfinite(y0) || !std::isfinite(y1)) return std::isfinite(y0) && y0 <= level ? x0 : x1;
    return x0 + (level - y0) * (x1 - x0) / (y1 - y0);
}

}  // namespace

MatchFigures match_figures(std::span<const double> f, std::span<const double> m, double f0) {
    MatchFigures r;
    const std::size_t n = f.size();
    if (n == 0 || m.size() != n) return r;
    const std::size_t best = static_cast<std::size_t>(std::min_element(m.begin(), m.end()) - m.begin());
    r.best_match_ghz = f[best];
    if (best > 0 && best + 1 < n)
        r.best_match_ghz = parabola_vertex(f[best - 1], m[best - 1] * m[best - 1], f[best], m[best] * m[best],
                                           f[best + 1], m[best + 1] * m[best + 1]);
    r.best_match_s11_db = db20(m[best]);

    if (f0 <= f.front()) {
        r.s11_f0_db = db20(m.front());
    } else if (f0 >= f.back()) {
        r.s11_f0_db = db20(m.back());
    } else {
        // The two end cases above keep i between 1 and n - 1, so both neighbours exist.
        const std::size_t i = static_cast<std::size_t>(std::upper_bound(f.begin(), f.end(), f0) - f.begin());
        const double w = (f0 - f[i - 1]) / (f[i] - f[i - 1]);
        r.s11_f0_db = w == 0 ? db20(m[i - 1]) : (1 - w) * db20(m[i - 1]) + w * db20(m[i]);
    }
    r.vswr_f0 = vswr_of(std::pow(10.0, r.s11_f0_db / 20));

    auto v = [&](std::size_t i) { return vswr_of(m[i]); };
    if (v(best) <= 2) {
        // The walk stops at the first sample above 2, so a separate dip beyond it does not widen
        // the band.
        std::size_t lo = best, hi = best;
        while (lo > 0 && v(lo - 1) <= 2) --lo;
        while (hi + 1 < n && v(hi + 1) <= 2) ++hi;
        VswrBand b;
        b.lo_ghz = lo == 0 ? f[0] : crossing(f[lo - 1], f[lo], v(lo - 1), v(lo), 2);
        b.hi_ghz = hi + 1 == n ? f[n - 1] : crossing(f[hi], f[hi + 1], v(hi), v(hi + 1), 2);
        b.clipped = lo == 0 || hi + 1 == n;
        r.band = b;
    }
    return r;
}

bool vswr_within_2(std::span<const double> f, std::span<const double> m, double lo, double hi) {
    for (std::size_t i = 0; i < f.size(); ++i)
        if (f[i] >= lo && f[i] <= hi && !(vswr_of(m[i]) <= 2)) return false;
    return true;
}

}  // namespace zelbo
