// Why the dialogue would not take a design, in the words its screens use:
// the value concerned, by its name (the command line's option, the design
// file's key, the Python keyword), and the reason in UTF-8, from the very
// texts the entry page shows.
#pragma once

#include <string>
#include <string_view>

#include "design/design_steps.h"

namespace zelbo {

// "frequency", "wall", "width", "height", "foil", "permittivity",
// "bandwidth", "pattern", "slots": the option, the TOML key and the Python
// keyword of each entered value.
std::string_view value_option_name(EnteredValue v);

struct RefusalText {
    std::string option;  // as value_option_name
    std::string reason;  // e.g. "Innenmaß A des Hohlleiters kleiner Lambda0 /2 = 15.78947 mm"
};

// The refusal of an entered design (which must have one): a broad side below
// cutoff gets the cutoff message with half the wavelength, too many slots
// the two lines of the slot-limit message joined by a blank, any other
// problem its message of the entry screens.
RefusalText refusal_text(const EnteredDesign& entered);

}  // namespace zelbo
