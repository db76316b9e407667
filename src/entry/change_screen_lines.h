// The line that ends the design as it stands on the dimension, frequency
// and foil change screens.
#pragma once

#include "text/cp437.h"
#include "dialogue/value_lines.h"

namespace zelbo {

inline constexpr ValueLine change_screen_slot_count_line{
    " Anzahl der gewünschten Schlitze ................... :    ##"_cp, field_value<&AntennaDesign::slot_count>};

}  // namespace zelbo
