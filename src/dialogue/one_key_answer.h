// A question answered with one key: the letters or digits it offers, in
// either case.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"

namespace zelbo {

// Waits for one key.  A key among `allowed` (upper-case letters or digits;
// a lower-case letter counts as its upper case) gives that upper-case
// answer; any other key gets the wrong-entry message at the cursor and gives
// nothing, and the caller asks again.
std::optional<char> one_key_answer(Console& c, std::string_view allowed);

}  // namespace zelbo
