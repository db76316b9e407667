// The date and time texts of the header line and the reports.
#pragma once

#include <string>

#include "console/terminal.h"

namespace zelbo {

struct ClockTexts {
    std::string date_text;  // dd.mm.yyyy
    std::string time_text;  // hh:mm, rounded to the nearest minute by the hundredths
};

ClockTexts clock_texts(const ClockReading& reading);

}  // namespace zelbo
