#include "cli/toml_guard.h"

namespace zelbo {

namespace {

enum class Within { code, comment, basic, literal, multiline_basic, multiline_literal };

bool starts(std::string_view text, std::size_t at, std::string_view what) {
    return text.substr(at, what.size()) == what;
}

// The end of a run of `quote` characters from `at`.
std::size_t end_of_run(std::string_view text, std::size_t at, char quote) {
    while (at < text.size() && text[at] == quote) ++at;
    return at;
}

}  // namespace

std::optional<int> line_of_bare_non_ascii(std::string_view text) {
    Within within = Within::code;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n') {
            ++line;
            // A comment ends with its line; so does a one-line string, which
            // the reader then refuses itself.
            if (within == Within::comment || within == Within::basic || within == Within::literal)
                within = Within::code;
            continue;
        }
        switch (within) {
            case Within::code:
                if (static_cast<unsigned char>(ch) > 0x7F) return line;
                if (ch == '#') {
                    within = Within::comment;
                } else if (starts(text, i, R"(""")")) {
                    within = Within::multiline_basic;
                    i += 2;
                } else if (starts(text, i, "'''")) {
                    within = Within::multiline_literal;
                    i += 2;
                } else if (ch == '"') {
                    within = Within::basic;
                } else if (ch == '\'') {
                    within = Within::literal;
                }
                break;
            case Within::comment: break;
            case Within::basic:
                if (ch == '\\') {
                    ++i;  // the escaped character; a line end here is refused by the reader
                    if (i < text.size() && text[i] == '\n') ++line;
                } else if (ch == '"') {
                    within = Within::code;
                }
                break;
            case Within::literal:
                if (ch == '\'') within = Within::code;
                break;
            case Within::multiline_basic:
                if (ch == '\\') {
                    ++i;
                    if (i < text.size() && text[i] == '\n') ++line;
                } else if (starts(text, i, R"(""")")) {
                    // Up to two quotes before the closing three belong to the
                    // string: the whole run ends it.
                    i = end_of_run(text, i, '"') - 1;
                    within = Within::code;
                }
                break;
            case Within::multiline_literal:
                if (starts(text, i, "'''")) {
                    i = end_of_run(text, i, '\'') - 1;
                    within = Within::code;
                }
                break;
        }
    }
    return std::nullopt;
}

}  // namespace zelbo
