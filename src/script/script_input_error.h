// An input the engine's face for scripts cannot take (a file that is no
// one-port Touchstone file, a design without a whole slot): the command
// line gives it as bad usage (exit status 2), the Python module as a
// ValueError.
#pragma once

#include <string>

namespace zelbo {

struct ScriptInputError {
    std::string message;  // one line, e.g. "--compare a.s1p: line 3: the frequencies do not rise"
};

}  // namespace zelbo
