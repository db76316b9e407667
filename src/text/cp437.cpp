/*
 * Converts whole strings between CP437 and UTF-8 through the shared table. Towards UTF-8 each byte
 * has a result; the way back gives up at the first character it cannot convert, so callers never
 * get partial text.
 */
#include "text/cp437.h"

namespace zelbo {

// Picks the shortest form for the code point: 0xFC (ü) becomes the two bytes C3 BC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    // A lower bound only: box-drawing characters grow to three bytes each.
    out.reserve(cp437.size());
    for (const char c : cp437) {
        const auto b = static_cast<unsigned char>(c);
        // Control characters keep their meaning (CR, LF, form feed).
        append_utf8(out, b < 0x20 || b == 0x7F ? char32_t{b} : cp437_to_unicode[b]);
    }
    return out;
}

std::optional<std::string> utf8_to_cp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // No increment here, because decode_utf8 moves i past the sequence it reads.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = decode_utf8(utf8, i);
        if (!cp) return std::nullopt;
        const auto b = unicode_to_cp437(*cp);
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

}  // namespace zelbo
