#include "circuit/array_response.h"

#include <cmath>
#include <limits>

namespace zelbo {

namespace {

constexpr double two_pi = 6.283185307179586476925286766559;

// (lambda_g / lambda0) cos^2(pi lambda0 / 2 lambda_g), the frequency part of
// Stevenson's conductance; `ratio` is lambda0 / 2a (below 1).
double stevenson_factor(double ratio) {
    const double root = std::sqrt(1 - ratio * ratio);  // lambda0 / lambda_g
    const double c = std::cos(two_pi / 4 * root);
    return c * c / root;
}

// x / y for the bounded values of this model, without the library's
// scaling for extreme magnitudes (the same result here, a good deal faster).
std::complex<double> divide(std::complex<double> x, std::complex<double> y) {
    const double d = y.real() * y.real() + y.imag() * y.imag();
    return {(x.real() * y.real() + x.imag() * y.imag()) / d, (x.imag() * y.real() - x.real() * y.imag()) / d};
}

// tan(x) for |x| <= 0.05 from its series (error below 1e-15 relative).
double small_tan(double x) {
    const double x2 = x * x;
    return x * (1 + x2 * (1.0 / 3 + x2 * (2.0 / 15 + x2 * (17.0 / 315 + x2 * (62.0 / 2835)))));
}

// tan(beta * length): from tan(beta * spacing) by the addition theorem when
// the section is close to the designed spacing, from the series when it is
// short, else directly.
double section_tan(const FrequencyTerms& t, double length_mm, double spacing_mm) {
    const double dx = t.beta_per_mm * (length_mm - spacing_mm);
    if (std::fabs(dx) <= 0.05) {
        const double td = small_tan(dx);
        return (t.tan_spacing + td) / (1 - t.tan_spacing * td);
    }
    const double x = t.beta_per_mm * length_mm;
    if (std::fabs(x) <= 0.05) return small_tan(x);
    return std::tan(x);
}

// The admittance y seen through a lossless section whose tan(beta l) is t.
std::complex<double> through_section(std::complex<double> y, double t) {
    return divide({y.real(), y.imag() + t}, {1 - y.imag() * t, y.real() * t});
}

}  // namespace

FrequencyTerms frequency_terms(const SlotArray& a, double freq_ghz) {
    FrequencyTerms t;
    t.freq_ghz = freq_ghz;
    const double c = a.constants.light_speed_mm_ghz;
    const double ratio = c / freq_ghz / (2 * a.inner_width_mm);
    if (!(freq_ghz > 0) || !(ratio < 1)) return t;
    t.propagates = true;
    t.beta_per_mm = two_pi * freq_ghz / c * std::sqrt(1 - ratio * ratio);
    const double ratio0 = c / a.freq0_ghz / (2 * a.inner_width_mm);
    t.conductance_scale = ratio0 < 1 ? stevenson_factor(ratio) / stevenson_factor(ratio0) : 1.0;
    t.tan_spacing = std::tan(t.beta_per_mm * a.spacing_mm);
    return t;
}

std::complex<double> input_admittance(const SlotArray& a, const FrequencyTerms& t) {
    if (!t.propagates) return 0.0;
    const double q = a.constants.slot_q;
    // The short seen from the last slot: y = -j cot(beta d).
    double z = a.short_z_mm;
    std::complex<double> y;
    bool at_short = true;
    for (std::size_t i = a.slots.size(); i-- > 0;) {
        const ShuntSlot& s = a.slots[i];
        const double length = z - s.z_mm;
        if (at_short) {
            y = {0, -1 / std::tan(t.beta_per_mm * length)};
            at_short = false;
        } else if (length != 0) {
            y = through_section(y, section_tan(t, length, a.spacing_mm));
        }
        y += slot_admittance(s, t, q);
        z = s.z_mm;
    }
    if (at_short) return {0, -1 / std::tan(t.beta_per_mm * (a.short_z_mm - a.reference_z_mm))};
    if (z != a.reference_z_mm) y = through_section(y, section_tan(t, z - a.reference_z_mm, a.spacing_mm));
    return y;
}

double vswr_of(double m) {
    if (!(m < 1)) return std::numeric_limits<double>::infinity();
    return (1 + m) / (1 - m);
}

ArrayResponse array_response(const SlotArray& a, std::span<const double> freq_ghz) {
    ArrayResponse r;
    r.freq_ghz.assign(freq_ghz.begin(), freq_ghz.end());
    r.s11.reserve(freq_ghz.size());
    r.y_in.reserve(freq_ghz.size());
    for (const double f : freq_ghz) {
        const std::complex<double> y = input_admittance(a, frequency_terms(a, f));
        r.y_in.push_back(y);
        r.s11.push_back(reflection_of(y));
    }
    return r;
}

std::vector<double> frequency_grid(double from_ghz, double to_ghz, int points) {
    std::vector<double> f;
    if (points <= 0) return f;
    if (points == 1) return {from_ghz};
    f.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) f.push_back(from_ghz + (to_ghz - from_ghz) * i / (points - 1));
    return f;
}

}  // namespace zelbo
