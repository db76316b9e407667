/*
 * Picks the variant for the target, builds the lines from a single clock reading and sends them in
 * order through the console.
 */
#include "reports/report_text.h"

#include "console/failure.h"

namespace zelbo {

const ReportVariant& report_variant(Target t) {
    switch (t) {
        case Target::printer: return printer_variant;
        case Target::file: return file_variant;
        case Target::screen: break;
    }
    // The screen has no report variant, so a request for one ends here.
    fatal_failure(Failure::illegal_function_call, "report_variant");
}

void write_report(Console& c, Target t, AntennaDesign& d) {
    const ReportVariant& v = report_variant(t);
    for (const std::string& line : report_lines(d, v, clock_texts(c.terminal.read_clock())))
        write_text(c, t, line, LineEnd::yes);
    d.*v.preface_flag = 1;
}

}  // namespace zelbo
