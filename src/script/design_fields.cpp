#include "script/design_fields.h"

#include "design/design_conditions.h"

#include <stdexcept>

namespace zelbo {

namespace {

constexpr EnteredField entered[] = {
    {"freq_ghz", &DesignInputs::freq_ghz},
    {"wall_mm", &DesignInputs::wall_mm},
    {"outer_width_mm", &DesignInputs::outer_width_mm},
    {"outer_height_mm", &DesignInputs::outer_height_mm},
    {"foil_mm", &DesignInputs::foil_mm},
    {"foil_er", &DesignInputs::foil_er},
    {"bandwidth_mhz", &DesignInputs::bandwidth_mhz},
};

constexpr WarningField warnings[] = {
    {"width_warning", width_warning},
    {"format_warning", format_warning},
};

}  // namespace

std::span<const EnteredField> entered_fields_before_pattern() { return entered; }
std::span<const WarningField> warning_fields() { return warnings; }

using V = EnteredValue;

float& input_number(DesignInputs& in, EnteredValue v) {
    switch (v) {
        case V::frequency: return in.freq_ghz;
        case V::wall: return in.wall_mm;
        case V::width: return in.outer_width_mm;
        case V::height: return in.outer_height_mm;
        case V::foil: return in.foil_mm;
        case V::permittivity: return in.foil_er;
        case V::bandwidth: return in.bandwidth_mhz;
        case V::slot_count: return in.slot_count;
        case V::pattern: break;
    }
    throw std::logic_error("the pattern is not a number");
}

float input_number(const DesignInputs& in, EnteredValue v) {
    DesignInputs copy = in;
    return input_number(copy, v);
}

}  // namespace zelbo
