// The check that keeps characters beyond ASCII outside strings and comments
// away from the TOML reader: it must find every one of them, and pass every
// one that stands in a string or a comment, whatever the quotes around it.
#include "cli/toml_guard.h"

#include <gtest/gtest.h>

#include <optional>

namespace zelbo {
namespace {

TEST(TomlGuard, FindsBareNonAsciiAndPassesStringsAndComments) {
    const struct {
        const char* text;
        std::optional<int> line;
    } cases[] = {
        {"frequency = 10\n", std::nullopt},
        {"h\xc3\xb6he = 1\n", 1},
        {"a = 1\n[\xc3\xbc]\n", 2},
        {"a = 1\nb = \xd1\x9e\n", 2},
        {"# f\xc3\xbcr 10 GHz\na = 1\n", std::nullopt},
        {"a = 1 # H\xc3\xb6he\n", std::nullopt},
        {"a = \"\xc3\xa4\"\n", std::nullopt},
        {"a = '\xc3\xa4'\n", std::nullopt},
        {"a = \"x\\\"\xc3\xa4\"\n", std::nullopt},             // an escaped quote does not end the string
        {"a = 'x\\'\xc3\xa4\n", 1},                            // a literal string has no escapes
        {"a = \"\"\"\n\"\xc3\xa4\"\n\"\"\"\n", std::nullopt},  // quotes inside a multi-line string
        {"a = '''\n\xc3\xa4\n'''\nb\xc3\xa4 = 1\n", 4},
        {"a = \"\"\"x\"\"\"\" \xc3\xa4\n", 1},                 // the quote before the closing three is the string's
        {"a = \"\"\"x\\\n\xc3\xa4\"\"\"\nb = \xc3\xa4\n", 3},  // a line end escaped in a string still counts
        {"a = \"open\n\xc3\xa4 = 1\n", 2},                     // a one-line string ends with its line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(line_of_bare_non_ascii(c.text), c.line);
    }
}

}  // namespace
}  // namespace zelbo
