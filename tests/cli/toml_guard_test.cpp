// The check that keeps characters beyond ASCII outside strings and comments
// away from the TOML reader: it must find every one of them, and pass every
// one that stands in a string or a comment, whatever the quotes around it.
#include "cli/toml_guard.h"

#include <gtest/gtest.h>

#include <optional>

#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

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
        {"\xef\xbb\xbf# f\xc3\xbcr\na = 1\n", std::nullopt},   // a byte-order mark first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(line_of_bare_non_ascii(c.text), c.line);
    }
}

// What the reader gets instead: the characters its white-space table misses
// become U+FFFD, every other byte stays, broken sequences too.
TEST(TomlGuard, ReplacesOnlyTheCharactersTheReaderCannotTest) {
    const struct {
        const char* text;
        const char* given;
    } cases[] = {
        {"a = 1\n", "a = 1\n"},
        {"# h\xc3\xb6he \xc3\x9f\n", "# h\xef\xbf\xbdhe \xef\xbf\xbd\n"},  // ö ß
        {"\xd1\x9e\xd2\x9a", "\xef\xbf\xbd\xd2\x9a"},                      // U+045E, U+049A
        {"\xc2\xa0\xc2\xa1", "\xc2\xa0\xef\xbf\xbd"},                      // U+00A0 is white space
        {"\xef\xac\xa5\xef\xac\xa6\xef\xbb\xbe\xef\xbb\xbf",               // U+FB25, U+FB26, U+FEFE, U+FEFF
         "\xef\xac\xa5\xef\xbf\xbd\xef\xbf\xbd\xef\xbb\xbf"},
        {"\xe3\x80\x80\xe3\x80\x81", "\xe3\x80\x80\xef\xbf\xbd"},            // U+3000 is white space, U+3001 not
        {"\xe2\x82\xac \xf0\x9f\x93\xa1", "\xe2\x82\xac \xf0\x9f\x93\xa1"},  // € and U+1F4E1 are fine
        {"\xc3 \xc3", "\xc3 \xc3"},                                          // broken sequences stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(without_unsafe_characters(c.text), c.given);
    }
}

// The reader's own white-space test, asked of every character below U+10000
// that is not replaced: under the sanitizers a character the replacement
// misses is reported as undefined behaviour.
TEST(TomlGuard, TheReaderCanTestEveryCharacterLeft) {
    int white = 0;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (unsafe_for_the_reader(c)) continue;
        if (toml::impl::is_non_ascii_horizontal_whitespace(c)) ++white;
    }
    // U+00A0, U+1680, U+180E, U+2000-U+200B, U+202F, U+205F, U+2060, U+3000, U+FEFF
    EXPECT_EQ(white, 20);
}

}  // namespace
}  // namespace zelbo
