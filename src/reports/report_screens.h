// Screens of the reports: the result lines, the output menu, the printer and
// the file path.
#pragma once

#include "console/console.h"
#include "design/antenna_design.h"
#include "dialogue/step.h"

namespace zelbo {

Step show_results(Console& c, AntennaDesign& d);   // Step::results
Step output_menu(Console& c, AntennaDesign& d);    // Step::output_menu
Step print_report(Console& c, AntennaDesign& d);   // Step::print_report
Step file_report(Console& c, AntennaDesign& d);    // Step::file_report
Step file_question(Console& c, AntennaDesign& d);  // Step::file_question

}  // namespace zelbo
