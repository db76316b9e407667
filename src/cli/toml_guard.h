// A check of a design file's text before the TOML reader sees it.
//
// toml++ 3.3 runs into __builtin_unreachable, undefined behaviour, when it
// meets a character beyond ASCII outside a string or a comment: its test for
// non-ASCII white space falls through for most code points below U+049A,
// "höhe = 1" among them.  TOML allows such characters only in strings and
// comments, so refusing them first changes no file that the reader takes.
#pragma once

#include <optional>
#include <string_view>

namespace zelbo {

// The line (from 1) of the first byte above 0x7F that stands outside a
// string and a comment, if any.
std::optional<int> line_of_bare_non_ascii(std::string_view text);

}  // namespace zelbo
