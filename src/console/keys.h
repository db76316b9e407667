// Key texts: a character key is its code page 437 code; a special key is the
// character 0 followed by its classic PC scan code.
#pragma once

#include <string>

namespace zelbo {

struct Key {
    unsigned char ch = 0;    // CP437 code, or 0 for a special key
    unsigned char scan = 0;  // scan code of a special key
    bool special() const { return ch == 0; }
    // The key text as get_key returns it: one or two characters.
    std::string text() const {
        return special() ? std::string{'\0', static_cast<char>(scan)} : std::string(1, static_cast<char>(ch));
    }
    friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key char_key(unsigned char c) { return Key{c, 0}; }
constexpr Key special_key(unsigned char scan) { return Key{0, scan}; }

namespace keys {
inline constexpr Key ctrl_c = char_key(3);
inline constexpr Key backspace = char_key(8);
inline constexpr Key tab = char_key(9);
inline constexpr Key enter = char_key(13);
inline constexpr Key esc = char_key(27);

inline constexpr Key f1 = special_key(59);  // F1-F10: scan codes 59-68
inline constexpr Key f10 = special_key(68);
inline constexpr Key f11 = special_key(133);
inline constexpr Key f12 = special_key(134);
inline constexpr Key home = special_key(71);
inline constexpr Key up = special_key(72);
inline constexpr Key page_up = special_key(73);
inline constexpr Key left = special_key(75);
inline constexpr Key right = special_key(77);
inline constexpr Key end = special_key(79);
inline constexpr Key down = special_key(80);
inline constexpr Key page_down = special_key(81);
inline constexpr Key ins = special_key(82);
inline constexpr Key del = special_key(83);
inline constexpr Key ctrl_left = special_key(115);
inline constexpr Key ctrl_right = special_key(116);
inline constexpr Key ctrl_end = special_key(117);
}  // namespace keys

}  // namespace zelbo
