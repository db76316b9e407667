// What stays in the shell after the program.  At an ordinary end and after
// a run-time failure: the last page, from row 1 to the last row written.
// After a signal: the rows the program wrote after the operator's last key,
// found by comparing the last screen with the one the operator saw when
// typing that key.  The screen may have scrolled in between; the shift that
// lines up most rows is taken.
#pragma once

#include <string>
#include <vector>

#include "console/text_screen.h"

namespace zelbo {

// The rows, in UTF-8 without trailing blanks, from the first to the last
// non-blank row written since; empty when nothing was written.
std::vector<std::string> end_text_lines(const TextScreen& at_last_key, const TextScreen& last);

// Rows 1 to the last non-blank row of the page, in UTF-8 without trailing
// blanks; empty for a blank page.
std::vector<std::string> page_lines(const TextScreen& last);

// One row of the screen in UTF-8, trailing blanks dropped.
std::string row_text(const TextScreen& screen, int row);

}  // namespace zelbo
