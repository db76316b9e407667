// Screens of the parameter entry: the new-antenna page, its slot-count step
// and length question, and the change menu with its change screens.
#pragma once

#include "console/console.h"
#include "design/antenna_design.h"
#include "dialogue/step.h"

namespace zelbo {

Step new_antenna_entry(Console& c, AntennaDesign& d);      // Step::entry
Step entry_from_wall(Console& c, AntennaDesign& d);        // Step::entry_wall
Step entry_from_bandwidth(Console& c, AntennaDesign& d);   // Step::entry_bandwidth
Step redraw_entry_page(Console& c, AntennaDesign& d);      // Step::entry_redrawn
Step enter_slot_count(Console& c, AntennaDesign& d);       // Step::entry_slot_count
Step enter_slot_count_here(Console& c, AntennaDesign& d);  // Step::entry_slot_count_here
Step length_check(Console& c, AntennaDesign& d);           // Step::length_check

Step show_change_menu(Console& c, AntennaDesign& d);         // Step::change_menu
Step change_pattern(Console& c, AntennaDesign& d);           // Step::change_pattern
Step change_slot_count(Console& c, AntennaDesign& d);        // Step::change_slot_count
Step change_slot_count_raise(Console& c, AntennaDesign& d);  // Step::change_slot_count_raise
Step change_dimensions(Console& c, AntennaDesign& d);        // Step::change_dimensions
Step change_frequency(Console& c, AntennaDesign& d);         // Step::change_frequency
Step change_foil(Console& c, AntennaDesign& d);              // Step::change_foil

}  // namespace zelbo
