// What stays in the shell after the program: the rows the program wrote
// after the operator's last key (the farewell line, "*Unterbrochen*" behind
// the entry, the message of a run-time failure), found by comparing the last
// screen with the one the operator saw when typing that key.  The screen may
// have scrolled in between; the shift that lines up most rows is taken.
#pragma once

#include <string>
#include <vector>

#include "console/text_screen.h"

namespace zelbo {

// The rows, in UTF-8 without trailing blanks, from the first to the last
// non-blank row written since; empty when nothing was written.
std::vector<std::string> end_text_lines(const TextScreen& at_last_key, const TextScreen& last);

// One row of the screen in UTF-8, trailing blanks dropped.
std::string row_text(const TextScreen& screen, int row);

}  // namespace zelbo
