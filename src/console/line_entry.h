// Line entry: the prompt, "? ", one edited line, and the redo rows for a
// line that is not a valid answer (the reading is console/line_reading.h's).
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace zelbo {

float ask_number(Console& c, std::string_view prompt);
std::string ask_text(Console& c, std::string_view prompt);

}  // namespace zelbo
