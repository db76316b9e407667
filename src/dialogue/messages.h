// The small services every screen uses: the header line, the wrong-entry
// message, the one-key answer and the texts that more than one screen shows.
#pragma once

#include <optional>
#include <string_view>

#include "text/cp437.h"
#include "console/console.h"

namespace zelbo {

// " Datum : dd.mm.yyyy" ... "hh:mm Uhr" from the cursor, with a line end.
void show_header_line(Console& c);

// Beep, the red " Falsche Eingabe ... !" line at the cursor, a pause of one
// second that a key ends (the key stays for the next read).
void show_wrong_entry(Console& c);

// A question answered with one key: waits for one key.  A key among
// `allowed` (upper-case letters or digits; a lower-case letter counts as its
// upper case) gives that upper-case answer; any other key gets the
// wrong-entry message at the cursor and gives nothing, and the caller asks
// again.
std::optional<char> one_key_answer(Console& c, std::string_view allowed);

}  // namespace zelbo

// Texts that more than one screen shows.
namespace zelbo::dialogue_text {

// The last line of the program after an ordinary end.
inline constexpr std::string_view farewell = " Vielen Dank für die Benutzung von ZELBO"_cp;

// The question after the results (row 24) and after a report file (row 23).
inline constexpr std::string_view new_calculation_question =
    " Neue Berechnung ......................... ( J / N ) ? "_cp;

// The answers of a yes-or-no question.
inline constexpr std::string_view yes_or_no = "JN";

}  // namespace zelbo::dialogue_text
