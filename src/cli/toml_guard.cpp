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

// Calls code(ch, line) for every character outside strings and comments,
// line ends included, until it returns true; gives that line.
template <class Code>
std::optional<int> first_code_line(std::string_view text, Code code) {
    // The reader skips a byte-order mark at the start, as editors write it.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.substr(0, byte_order_mark.size()) == byte_order_mark) text.remove_prefix(byte_order_mark.size());
    Within within = Within::code;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n') {
            // A comment ends with its line; so does a one-line string, which
            // the reader then refuses itself.
            if (within == Within::comment || within == Within::basic || within == Within::literal)
                within = Within::code;
            if (within == Within::code && code(ch, line)) return line;
            ++line;
            continue;
        }
        switch (within) {
            case Within::code:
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
                } else if (code(ch, line)) {
                    return line;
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

}  // namespace

std::optional<int> line_of_bare_non_ascii(std::string_view text) {
    return first_code_line(text, [](char ch, int) { return static_cast<unsigned char>(ch) > 0x7F; });
}

std::optional<int> line_of_deep_key(std::string_view text) {
    // A key stands at the start of a line outside brackets (a table header's
    // brackets included), and after "{" or "," in an inline table; it ends
    // at "=".  Dots elsewhere belong to values (1.5, times) and are not
    // counted; so are brackets of arrays.
    enum class Open : char { array, table };
    std::string open;  // the brackets of the values around, innermost last
    bool in_key = true;
    int dots = 0;
    const auto start_key = [&] {
        in_key = true;
        dots = 0;
    };
    return first_code_line(text, [&](char ch, int) {
        if (in_key) {
            if (ch == '.') return ++dots >= most_key_parts;
            if (ch == '=') {
                in_key = false;
            } else if (ch == '}' && !open.empty()) {  // the empty inline table "{}"
                open.pop_back();
                in_key = false;
            } else if (ch == '\n' && open.empty()) {
                start_key();
            }
            return false;
        }
        switch (ch) {
            case '[': open += static_cast<char>(Open::array); break;
            case '{':
                open += static_cast<char>(Open::table);
                start_key();
                break;
            case ']':
            case '}':
                if (!open.empty()) open.pop_back();
                break;
            case ',':
                if (!open.empty() && open.back() == static_cast<char>(Open::table)) start_key();
                break;
            case '\n':
                if (open.empty()) start_key();
                break;
            default: break;
        }
        return false;
    });
}

namespace {

// The length of the UTF-8 sequence that starts with `lead`; 0 for a byte
// that starts none.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

bool unsafe_for_the_reader(char32_t c) {
    return (c >= 0xA1 && c <= 0x499) || (c >= 0x2C5E && c <= 0x3057 && c != 0x3000) || (c >= 0xFB26 && c <= 0xFEFE);
}

std::string without_unsafe_characters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequence_length(lead);
        if (length < 2 || i + length > text.size()) {
            out += text[i++];  // ASCII, or a broken sequence the reader refuses itself
            continue;
        }
        char32_t c = lead & (0x7F >> length);
        bool whole = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = whole && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (whole && unsafe_for_the_reader(c)) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace zelbo
