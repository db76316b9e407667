// Texts that more than one screen shows.
#pragma once

#include <string_view>

#include "text/cp437.h"

namespace zelbo::dialogue_text {

// The last line of the program after an ordinary end.
inline constexpr std::string_view farewell = " Vielen Dank für die Benutzung von ZELBO"_cp;

// The question after the results (row 24) and after a report file (row 23).
inline constexpr std::string_view new_calculation_question =
    " Neue Berechnung ......................... ( J / N ) ? "_cp;

// The answers of a yes-or-no question.
inline constexpr std::string_view yes_or_no = "JN";

}  // namespace zelbo::dialogue_text
