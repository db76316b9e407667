// The result lines below the entry or change screen, and the output menu on
// row 24.
#include "text/cp437.h"
#include "design/design_steps.h"
#include "dialogue/colour_roles.h"
#include "dialogue/messages.h"
#include "dialogue/one_key_answer.h"
#include "dialogue/value_lines.h"
#include "readout/result_lines.h"
#include "reports/report_screens.h"

namespace zelbo {

Step show_results(Console& c, AntennaDesign& d) {
    steps_for_results(d);
    show_value_lines(c, d, result_line_table());
    return Step::output_menu;
}

Step output_menu(Console& c, AntennaDesign&) {
    set_colours(c, ColourRole::page);
    for (;;) {
        move_cursor(c, 24, 1);
        show_text(c, " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ? "_cp, LineEnd::no);
        // A wrong key gets the wrong-entry message, which leaves the page
        // colours in force, and the question again.
        switch (one_key_answer(c, "DFGQ").value_or('\0')) {
            case 'Q': return Step::new_calculation;
            case 'D': return Step::print_report;
            case 'F': return Step::file_report;
            case 'G': return Step::pattern_plot;
            default: break;
        }
    }
}

}  // namespace zelbo
