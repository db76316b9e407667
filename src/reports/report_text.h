// The report: the permanent record of one design, in its printer and its
// file variant.  Both come from one line list; a variant is the handful of
// texts in which they differ.
#pragma once

#include <string_view>

#include "console/console.h"
#include "text/cp437.h"
#include "design/antenna_design.h"

namespace zelbo {

struct ReportVariant {
    std::string_view header;             // line 7, before the date
    float AntennaDesign::*preface_flag;  // the preface is written while this is not 1
    std::string_view warning_heading;    // first line of each warning block
    std::string_view format_line;        // picture of the format deviation
    std::string_view format_separator;   // the line before the format warning
    std::string_view ending_line;        // the report's last line(s) ...
    int ending_count;                    // ... written this many times
};

inline constexpr ReportVariant printer_variant{
    "    ZUVRA Design       Version 5.4g      Datum : "_cp,
    &AntennaDesign::preface_printed,
    "      !!Warnung!!"_cp,
    "    Abweich.(Breite/Höhe) zu Sollformat (ca.4/1) ....... :  ####.# %"_cp,
    " "_cp,
    "\f"_cp,
    1,
};

inline constexpr ReportVariant file_variant{
    "    ZUVRA Design       Version 5.4g       Datum : "_cp,
    &AntennaDesign::preface_filed,
    "   !!Warnung!!"_cp,
    "    Abweich.(Breite/Höhe) zu Sollformat (ca.4.1) ....... :  ####.# %"_cp,
    "   "_cp,
    " "_cp,
    6,
};

// The variant a target takes: the printer's for the printer, the file's for
// file channel 1.
const ReportVariant& report_variant(Target t);

// Writes the report of the design to the printer or the open report file:
// every line in order, the clock read afresh after the first line, the
// variant's ending; then the variant's preface flag becomes 1.  A failing
// target throws ChannelFailure before the flag is set.
void write_report(Console& c, Target t, AntennaDesign& d);

}  // namespace zelbo
