// The notice shown instead of the page while the window is smaller than
// 80 x 25.
#pragma once

#include <string>
#include <vector>

namespace zelbo {

// The notice's lines in CP437 for a window of cols x lines: the request,
// broken at blanks to fit the width, and the present size.
std::vector<std::string> size_notice_lines(int cols, int lines);

}  // namespace zelbo
