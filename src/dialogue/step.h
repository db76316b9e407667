// The program run as a state machine: every screen is a function that does
// its work and returns the screen that comes next; one loop in app/ runs them.
#pragma once

#include "console/console.h"
#include "design/antenna_design.h"

namespace zelbo {

enum class Step {
    banner,
    entry,             // the entry page from its title (clear, header line, all prompts)
    entry_wall,        // the entry page from the wall thickness (after the frequency, and after the cutoff message)
    entry_bandwidth,   // the entry page again from the bandwidth (after the slot-limit message)
    entry_redrawn,     // the entry page drawn again with its values, then the bandwidth (after the
                       // frequency change screen's slot-limit message)
    entry_slot_count,  // the slot-count step at row 12
    entry_slot_count_here,  // the slot-count step where the cursor stands
    length_check,           // "Länge akzeptabel"
    results,                // the design calculation and the result lines
    output_menu,
    print_report,
    file_report,
    file_question,  // the file path's own "Neue Berechnung" question on row 23
    new_calculation,
    change_menu,
    change_pattern,
    change_slot_count,
    change_slot_count_raise,  // the slot-count change screen with the reason to raise the count on row 23
                              // (after too few slots on the dimension or frequency change screen)
    change_dimensions,
    change_frequency,
    change_foil,
    pattern_plot,
    plot_menu,
    finished,
};

inline constexpr int step_count = static_cast<int>(Step::finished) + 1;

using ScreenFunction = Step (*)(Console&, AntennaDesign&);

}  // namespace zelbo
