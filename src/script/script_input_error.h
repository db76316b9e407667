// An input the engine's face for scripts cannot take (a file that is no
// one-port Touchstone file, a design without a whole slot): the command
// line gives it as bad usage (exit status 2), the Python module as a
// ValueError.
#pragma once

#include <string>
#include <string_view>

namespace zelbo {

struct ScriptInputError {
    std::string message;     // one line, e.g. "a.s1p: line 3: the frequencies do not rise"
    std::string value_name = {};  // the entered value it is about ("slots"), or empty
};

// The line a front end shows: the value's name as that front end spells it
// (an option "--slots" on the command line, a keyword "slots" in Python)
// before the message.
inline std::string input_error_line(const ScriptInputError& e, std::string_view name_prefix) {
    if (e.value_name.empty()) return e.message;
    return std::string(name_prefix) + e.value_name + ": " + e.message;
}

}  // namespace zelbo
