// Designs as text again: the design file (TOML) of the entered values, and
// the entered values read back from a report that "F", "D" or
// `zelbo report` wrote, so that a design can be taken up again from a
// result, a sweep row or the report a builder kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "design/design_steps.h"

namespace zelbo {

// The design file of the entered values, one key a line in the entry
// page's order (frequency ... slots), each number the shortest decimal that
// reads back to the stored float; foil and permittivity only with a foil.
std::string design_file_text(const DesignInputs& in);

struct ReportReading {
    std::optional<DesignInputs> inputs;  // empty: not a report of a design
    std::string missing;                 // then what it lacks, e.g. "no line \"Mittenfrequenz\""
};

// The entered values of a report, in code page 437 (as "F" and "D" write
// it, CR LF line ends and the printer's form feed allowed) or UTF-8 (as
// `zelbo report` writes it by default), with the values as the report
// prints them (frequency to 1 kHz, lengths to 0.01 mm, ...).
ReportReading read_report(std::string_view bytes);

}  // namespace zelbo
