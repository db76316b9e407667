// Whether the program can work on a terminal type: it must be known to the
// terminal database and able to put the cursor anywhere (a dumb terminal or
// a printing one would show a blank or garbled page and the dialogue would
// run blind).  Checked before anything of the terminal is touched.
#pragma once

#include <optional>
#include <string>

namespace zelbo {

struct UnusableTerminal {
    enum class Reason { unset, unknown, no_cursor_addressing };
    Reason reason;
    std::string term_type;
};

// nullopt when the program can use the terminal type; out_fd is the
// terminal the program would draw on.
std::optional<UnusableTerminal> check_terminal_type(const std::string& term_type, int out_fd);

// What the program says on standard error, in German and in English.
std::string unusable_terminal_message(const UnusableTerminal& unusable);

}  // namespace zelbo
