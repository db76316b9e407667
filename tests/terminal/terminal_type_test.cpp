/*
 * Checks which values of the terminal type are refused and for which reason; an empty result from
 * check_terminal_type means that the type can be used.
 */
#include "terminal/terminal_type.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace zelbo {
namespace {

using Reason = UnusableTerminal::Reason;

TEST(TerminalType, OnlyAKnownTerminalThatAddressesTheCursorIsUsed) {
    struct Case {
        const char* term;
        std::optional<Reason> refused;
    };
    const Case cases[] = {
        {"xterm-256color", std::nullopt},
        {"tmux-256color", std::nullopt},
        {"linux", std::nullopt},
        {"vt100", std::nullopt},
        {"dumb", Reason::no_cursor_addressing},
        {"no-such-terminal", Reason::unknown},
        {"", Reason::unset},
    };
    for (const auto& t : cases) {
        const auto unusable = check_terminal_type(t.term, STDERR_FILENO);
        // The reason is read only if there is a refusal, so accepted types compare as nullopt.
        EXPECT_EQ(unusable ? std::optional{unusable->reason} : std::nullopt, t.refused) << t.term;
    }
}

}  // namespace
}  // namespace zelbo
