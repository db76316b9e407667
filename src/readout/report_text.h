// The report: the permanent record of one design, in its printer and its
// file variant.  Both come from one line list; a variant is the handful of
// texts in which they differ.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/cp437.h"
#include "design/antenna_design.h"
#include "readout/clock_texts.h"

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

// The report's lines in order (code page 437, without line ends): the
// preface while the variant's preface flag is not 1, the date line from the
// clock texts, and the variant's ending.
std::vector<std::string> report_lines(const AntennaDesign& d, const ReportVariant& v, const ClockTexts& clock);

}  // namespace zelbo
