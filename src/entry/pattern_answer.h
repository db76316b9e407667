// The answer to the pattern question: "R" (omnidirectional, double slots) or
// "H" (sector/half-round, single slots), in either case.
#pragma once

#include <string>

namespace zelbo {

// "r" becomes "R" and "h" becomes "H"; any other text stays as it is.
inline std::string pattern_answer(std::string text) {
    if (text == "r") return "R";
    if (text == "h") return "H";
    return text;
}

inline bool is_pattern_answer(const std::string& text) { return text == "R" || text == "H"; }

}  // namespace zelbo
