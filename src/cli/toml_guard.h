// What the design file reader does before toml++ sees a file.
//
// toml++ 3.3 runs into __builtin_unreachable, undefined behaviour, when it
// asks whether a character is white space and the character lies in
// U+00A1-U+0499, U+2C5E-U+3057 (but U+3000) or U+FB26-U+FEFE: its table
// misses those ranges (ä, ö, ü and ß among them).  It asks that of characters outside strings and
// comments, and of characters it looks ahead over while reading a bare value,
// strings included.
//
// It also reads a dotted key (`a.b.c = 1`, `[a.b.c]`) by calling itself once
// for each part, and its limit on nesting does not cover keys: a key of some
// ten thousand parts overflows the stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelbo {

// The line (from 1) of the first character beyond ASCII outside a string and
// a comment, if any: TOML allows none there, and the reader is told so in
// plain words ("höhe = 1").
std::optional<int> line_of_bare_non_ascii(std::string_view text);

// A design file knows only plain names; a dotted key of more parts than
// this is refused before the reader sees it.
inline constexpr int most_key_parts = 64;

// The line (from 1) of the first key, in a table header, a key/value line or
// an inline table, of more than most_key_parts parts, if any.
std::optional<int> line_of_deep_key(std::string_view text);

// The characters of those ranges.
bool unsafe_for_the_reader(char32_t c);

// The text with every character of those ranges replaced by U+FFFD.
// None of them is white space or has a meaning in TOML, so the reader takes
// the text exactly as it would the original, but never runs into its fault.
std::string without_unsafe_characters(std::string_view text);

}  // namespace zelbo
