/*
 * Looks the terminal type up in the terminfo database and tests for cursor addressing, returning
 * the reason for a refusal together with the type's name. The message function turns that result
 * into bilingual text. The lookup's terminal data is released before a successful return.
 */
#include "terminal/terminal_type.h"

#include <curses.h>
#include <term.h>

namespace zelbo {

std::optional<UnusableTerminal> check_terminal_type(const std::string& term_type, int out_fd) {
    if (term_type.empty()) return UnusableTerminal{UnusableTerminal::Reason::unset, term_type};
    int error = 0;
    // Passing &error makes setupterm return on failure; with a null pointer it would print a
    // message and exit the program.
    if (setupterm(term_type.c_str(), out_fd, &error) != OK)
        return UnusableTerminal{UnusableTerminal::Reason::unknown, term_type};
    const char* cup = tigetstr("cup");
    // tigetstr gives null for an absent capability and (char*)-1 for a name that is no string
    // capability.
    const bool addresses_cursor = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
    // Comes after the test of *cup, since the string belongs to the terminal data freed here.
    del_curterm(cur_term);
    if (!addresses_cursor) return UnusableTerminal{UnusableTerminal::Reason::no_cursor_addressing, term_type};
    return std::nullopt;
}

std::string unusable_terminal_message(const UnusableTerminal& unusable) {
    const std::string name = "\"" + unusable.term_type + "\"";
    switch (unusable.reason) {
        case UnusableTerminal::Reason::unset:
            return "zelbo: TERM ist nicht gesetzt: der Terminaltyp ist unbekannt\n"
                   "zelbo: TERM is not set: the terminal type is unknown\n";
        case UnusableTerminal::Reason::unknown:
            return "zelbo: unbekannter Terminaltyp " + name + "\n" + "zelbo: unknown terminal type " + name + "\n";
        case UnusableTerminal::Reason::no_cursor_addressing:
            return "zelbo: Terminaltyp " + name + " kann den Cursor nicht setzen; ein Vollbild-Terminal ist nötig\n" +
                   "zelbo: terminal type " + name + " cannot move the cursor; a full-screen terminal is needed\n";
    }
    return {};
}

}  // namespace zelbo
