// The check that keeps characters beyond ASCII outside strings and comments
// away from the TOML reader: it must find every one of them, and pass every
// one that stands in a string or a comment, whatever the quotes around it.
#include "cli/toml_guard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// Dotted keys the reader would recurse into part by part: counted wherever a
// key stands, and only there (dots in values, strings and comments are not).
TEST(TomlGuard, FindsKeysOfTooManyParts) {
    const auto dotted = [](int parts) {
        std::string key = "a";
        for (int i = 1; i < parts; ++i) key += ".a";
        return key;
    };
    const std::string most = dotted(most_key_parts), beyond = dotted(most_key_parts + 1);
    const std::string many_dots_in_values = "a = [" + std::string(200, '1').insert(100, ".") +
                                            ", 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5]\n";
    std::string float_list = "a = [";
    for (int i = 0; i < 200; ++i) float_list += "1.5,\n";
    float_list += "]\n";
    const struct {
        std::string text;
        std::optional<int> line;
    } cases[] = {
        {"frequency = 10.5\n", std::nullopt},
        {most + " = 1\n", std::nullopt},
        {beyond + " = 1\n", 1},
        {"a = 1\n[" + beyond + "]\n", 2},
        {"[[" + beyond + "]]\n", 1},
        {"a = { b = 1, " + beyond + " = 2 }\n", 1},
        {"a = { b = [1.5, 2.5], c = { " + beyond + " = 1 } }\n", 1},
        {"a = \"" + beyond + "\"\n# " + beyond + "\n", std::nullopt},
        {"\"a\"" + beyond.substr(1) + " = 1\n", 1},            // quoted parts count too
        {"'a.b'." + most.substr(2) + " = 1\n", std::nullopt},  // a dot inside quotes is no part
        {float_list + "b = 1\n", std::nullopt},                // a value over many lines
        {many_dots_in_values, std::nullopt},
        {"a = {}\n" + beyond + " = 1\n", 2},
        {"a = \"\"\"\n" + beyond + "\n\"\"\"\n", std::nullopt},
        {"a = '''x'''\n" + beyond + " = 1\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        EXPECT_EQ(line_of_deep_key(c.text), c.line);
    }
}

// The reader takes every key the check passes, and a key the check lets
// through at its limit stays far from the depth that overflows the stack.
TEST(TomlGuard, TheReaderReadsTheDeepestKeyLetThrough) {
    std::string key = "a";
    for (int i = 1; i < most_key_parts; ++i) key += ".a";
    EXPECT_NO_THROW(static_cast<void>(toml::parse(key + " = 1\n")));
    EXPECT_NO_THROW(static_cast<void>(toml::parse("[" + key + "]\n" + key + " = 2\n")));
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
