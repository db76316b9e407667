// The report written to the printer or to the report file: the lines of
// readout/report_text.h through the console's channel.
#pragma once

#include "console/console.h"
#include "design/antenna_design.h"
#include "readout/report_text.h"

namespace zelbo {

// The variant a target takes: the printer's for the printer, the file's for
// file channel 1.
const ReportVariant& report_variant(Target t);

// Writes the report of the design to the printer or the open report file:
// every line in order, with the clock as it stands, the variant's ending;
// then the variant's preface flag becomes 1.  A failing target throws
// ChannelFailure before the flag is set.
void write_report(Console& c, Target t, AntennaDesign& d);

}  // namespace zelbo
