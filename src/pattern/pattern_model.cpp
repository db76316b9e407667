#include "pattern/pattern_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelbo {

namespace {

// Each step is evaluated in long double from float operands and stored as a
// float.
using Wide = long double;

float slot_amplitude_of(const PatternModel& m, int j) {
    return j < pattern_slot_table_size ? m.slot_amplitude[static_cast<std::size_t>(j)] : 1.0f;
}

float slot_phase_of(const PatternModel& m, int j) {
    return j < pattern_slot_table_size ? m.slot_phase[static_cast<std::size_t>(j)] : 0.0f;
}

// The highest order of the element series that is used: i runs while i <= K,
// and the tables end at order 10.
int last_element_order(float k) {
    if (!(k >= 0)) return -1;
    return static_cast<int>(std::min(std::floor(k), 10.0f));
}

float level_db_of_ratio(Wide ratio) {
    const float r = std::fabs(static_cast<float>(ratio));
    if (r == 0) return pattern_no_field_db;  // the slots cancel exactly
    return static_cast<float>(Wide{pattern_db_factor} * std::log(Wide{r}));
}

// The level of a long array of equal in-phase slots: the element factor
// times |sin(n u / 2) / (n sin(u / 2))| with u the phase step between two
// neighbouring slots.
float closed_form_level_db(const PatternModel& m, float element, Wide sin_theta) {
    const Wide n = Wide{m.amplitude_sum};
    const Wide u = sin_theta * Wide{pattern_two_pi} * Wide{m.spacing_ratio};
    const Wide half = std::sin(u / 2);
    const Wide array = half == 0 ? Wide{1} : std::sin(n * u / 2) / (n * half);
    return level_db_of_ratio(Wide{element} / Wide{m.element_norm} * array);
}

}  // namespace

float plot_degrees_to_radians(float degrees) {
    return static_cast<float>(static_cast<Wide>(degrees) * static_cast<Wide>(plot_pi) / static_cast<Wide>(180.0));
}

PatternModel prepare_pattern(const AntennaDesign& design, float element_order) {
    PatternModel m;
    m.element_order = element_order;
    const int k_last = last_element_order(element_order);
    for (int i = 0; i <= k_last; ++i) m.element_cos[static_cast<std::size_t>(i)] = 1.0f;

    float norm = 0;
    for (int i = 0; i <= k_last; ++i)
        norm = static_cast<float>(Wide{norm} + m.element_cos[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= k_last; ++i)
        norm = static_cast<float>(Wide{norm} + m.element_sin[static_cast<std::size_t>(i)]);
    m.element_norm = norm;

    m.slot_count = design.slot_count;
    const float zero_phase = static_cast<float>(Wide{0} * static_cast<Wide>(plot_pi) / Wide{180});
    float sum = 0;
    if (design.slot_count > pattern_summed_slots_max) {
        // Every amplitude is 1; the first 64 fill the tables.
        for (int j = 1; j < pattern_slot_table_size; ++j) {
            m.slot_amplitude[static_cast<std::size_t>(j)] = 1.0f;
            m.slot_phase[static_cast<std::size_t>(j)] = zero_phase;
        }
        m.amplitude_sum = std::floor(design.slot_count);
        m.spacing_ratio = static_cast<float>(Wide{0.5f} * Wide{design.lambda_g_mm} / Wide{design.lambda0_mm});
        return m;
    }
    for (int j = 1; static_cast<float>(j) <= design.slot_count; ++j) {
        if (j < pattern_slot_table_size) {
            m.slot_amplitude[static_cast<std::size_t>(j)] = 1.0f;
            m.slot_phase[static_cast<std::size_t>(j)] = zero_phase;
        }
        sum = static_cast<float>(Wide{slot_amplitude_of(m, j)} + Wide{sum});
    }
    m.amplitude_sum = sum;
    m.spacing_ratio = static_cast<float>(Wide{0.5f} * Wide{design.lambda_g_mm} / Wide{design.lambda0_mm});
    return m;
}

std::vector<float> pattern_angles(float phi_range_rad) {
    const float start = static_cast<float>(-Wide{phi_range_rad} / 2);
    const float step = static_cast<float>(Wide{phi_range_rad} / 360);
    const float limit = static_cast<float>(Wide{phi_range_rad} / 2);
    std::vector<float> angles;
    angles.reserve(361);
    float theta = start;
    while (step >= 0 ? theta <= limit : theta >= limit) {
        angles.push_back(theta);
        const float next = static_cast<float>(Wide{theta} + Wide{step});
        if (next == theta) break;  // a step too small to move on: nothing more to sample
        theta = next;
    }
    return angles;
}

float pattern_level_db(const PatternModel& m, float theta) {
    const int k_last = last_element_order(m.element_order);
    float e = 0;
    for (int i = 0; i <= k_last; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        const Wide angle = Wide(i) * Wide{theta};
        e = static_cast<float>(Wide{m.element_cos[ii]} * std::cos(angle) + Wide{e} +
                               Wide{m.element_sin[ii]} * std::sin(angle));
    }

    const Wide sin_theta = std::sin(Wide{theta});
    if (m.slot_count > pattern_summed_slots_max) return closed_form_level_db(m, e, sin_theta);
    const Wide centre = (Wide{m.slot_count} - 1) / 2;
    // With a whole number of slots, slot N + 1 - J lies as far below the
    // centre as slot J above it: its phase is exactly the negative one, so
    // its cosine and sine are taken from slot J.
    const int slots = m.slot_count >= 1 ? static_cast<int>(std::floor(m.slot_count)) : 0;
    const bool mirrored = static_cast<float>(slots) == m.slot_count;
    std::vector<Wide> cos_of, sin_of;
    if (mirrored) {
        cos_of.resize(static_cast<std::size_t>(slots / 2 + 1));
        sin_of.resize(static_cast<std::size_t>(slots / 2 + 1));
    }
    float re = 0;
    float im = 0;
    for (int j = 1; static_cast<float>(j) <= m.slot_count; ++j) {
        const int mirror = slots + 1 - j;
        const Wide amp = Wide{slot_amplitude_of(m, j)};
        Wide cos_phase = 0, sin_phase = 0;
        if (mirrored && mirror < j && slot_phase_of(m, j) == 0 && slot_phase_of(m, mirror) == 0) {
            cos_phase = cos_of[static_cast<std::size_t>(mirror)];
            sin_phase = -sin_of[static_cast<std::size_t>(mirror)];
        } else {
            const float psi =
                static_cast<float>((Wide(j - 1) - centre) * sin_theta * Wide{pattern_two_pi} * Wide{m.spacing_ratio});
            const Wide phase = Wide{slot_phase_of(m, j)} + Wide{psi};
            cos_phase = std::cos(phase);
            sin_phase = std::sin(phase);
            if (mirrored && j <= slots / 2) {
                cos_of[static_cast<std::size_t>(j)] = cos_phase;
                sin_of[static_cast<std::size_t>(j)] = sin_phase;
            }
        }
        re = static_cast<float>(cos_phase * amp * Wide{e} + Wide{re});
        im = static_cast<float>(sin_phase * amp * Wide{e} + Wide{im});
    }

    const Wide divisor = Wide{m.element_norm} * Wide{m.amplitude_sum};
    if (divisor == 0) return pattern_no_field_db;  // no slot at all
    return level_db_of_ratio(std::sqrt(Wide{re} * Wide{re} + Wide{im} * Wide{im}) / divisor);
}

}  // namespace zelbo
