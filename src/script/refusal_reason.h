// Why the dialogue would not take a design, in the words its screens use:
// the value concerned, by its name (the command line's option, the design
// file's key, the Python keyword), and the reason in UTF-8, from the very
// texts the entry page shows.
#pragma once

#include <string>
#include <string_view>

#include "design/design_steps.h"

namespace zelbo {

struct RefusalText {
    std::string value_name;  // the name of the entered value in the table: "frequency", ..., "slots"
    std::string reason;  // e.g. "Innenmaß A des Hohlleiters kleiner Lambda0 /2 = 15.78947 mm"
};

// The refusal of an entered design (which must have one): a broad side below
// cutoff gets the cutoff message with half the wavelength, too many slots
// the two lines of the slot-limit message joined by a blank, any other
// problem its message of the entry screens.
RefusalText refusal_text(const EnteredDesign& entered);

// The refusal texts of a run of designs (a sweep): a refusal like the one
// before (the same value and problem, and the same numbers in its message)
// takes the text made for that one.
struct RefusalMemo {
    bool held = false;
    DesignRefusal refusal{};
    float first = 0, second = 0;  // the numbers of the message
    RefusalText text;
};
const RefusalText& refusal_text(RefusalMemo& memo, const EnteredDesign& entered);

}  // namespace zelbo
