// Placeholder screens until the entry screens are built.
#include "entry/entry_screens.h"

namespace zelbo {

// The unnamed parameters are not used: the screen draws nothing, asks nothing, leaves the design
// as it was and hands Step::finished back to the flow. This function and the next two are also
// defined in entry_page.cpp, and a program can link only one definition of each.
Step new_antenna_entry(Console&, AntennaDesign&) { return Step::finished; }
Step entry_from_wall(Console&, AntennaDesign&) { return Step::finished; }
Step entry_from_bandwidth(Console&, AntennaDesign&) { return Step::finished; }
// The same single-definition rule ties this function and the next two to slot_count_step.cpp.
Step enter_slot_count(Console&, AntennaDesign&) { return Step::finished; }
Step enter_slot_count_here(Console&, AntennaDesign&) { return Step::finished; }
Step length_check(Console&, AntennaDesign&) { return Step::finished; }
Step show_change_menu(Console&, AntennaDesign&) { return Step::finished; }
Step change_pattern(Console&, AntennaDesign&) { return Step::finished; }
Step change_slot_count(Console&, AntennaDesign&) { return Step::finished; }
Step change_dimensions(Console&, AntennaDesign&) { return Step::finished; }
Step change_frequency(Console&, AntennaDesign&) { return Step::finished; }
Step change_foil(Console&, AntennaDesign&) { return Step::finished; }

}  // namespace zelbo
