// Placeholder screens until the report screens are built.
#include "reports/report_screens.h"

namespace zelbo {

Step show_results(Console&, AntennaDesign&) { return Step::finished; }
Step output_menu(Console&, AntennaDesign&) { return Step::finished; }
Step print_report(Console&, AntennaDesign&) { return Step::output_menu; }
Step file_report(Console&, AntennaDesign&) { return Step::file_question; }
Step file_question(Console&, AntennaDesign&) { return Step::finished; }

}  // namespace zelbo
