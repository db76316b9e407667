// A command line the program cannot take: exit status 2 and one line.
#pragma once

#include <string>

namespace zelbo {

inline constexpr int status_done = 0;
inline constexpr int status_output_failed = 1;
inline constexpr int status_usage = 2;
inline constexpr int status_refused = 3;

struct UsageError {
    std::string message;  // one line, e.g. "--slots: not a number: abc"
};

}  // namespace zelbo
