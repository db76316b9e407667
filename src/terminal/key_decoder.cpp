#include "terminal/key_decoder.h"

#include <optional>

#include "text/cp437.h"

namespace zelbo {

namespace {

constexpr unsigned char esc_byte = 0x1B;
// A sequence or string this long without its end is garbage and dropped
// (the answers of terminals are far shorter).
constexpr std::size_t longest_pending = 4096;

// What the decoder made of the bytes at the start of the pending text.
struct Step {
    bool complete = false;  // false: more bytes are needed
    std::size_t used = 0;
    std::optional<KeyEvent> event;
};

Step need_more() { return {}; }
Step swallow(std::size_t n) { return {true, n, std::nullopt}; }
Step give(std::size_t n, Key key) { return {true, n, KeyEvent{key, false}}; }
Step refuse(std::size_t n) { return {true, n, KeyEvent{Key{}, true}}; }

unsigned char byte_at(std::string_view p, std::size_t i) { return static_cast<unsigned char>(p[i]); }

struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

// The xterm modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8).
Modifiers modifiers_of(int param) {
    const int bits = param > 1 ? param - 1 : 0;
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// The classic PC scan code of a key with Ctrl, Alt or Shift, where the PC
// keyboard has one; the plain key otherwise.
Key with_modifiers(Key key, Modifiers m) {
    if (!key.special()) return key;
    const int scan = key.scan;
    if (scan >= keys::f1.scan && scan <= keys::f10.scan) {
        const int i = scan - keys::f1.scan;
        if (m.ctrl) return special_key(static_cast<unsigned char>(94 + i));
        if (m.alt) return special_key(static_cast<unsigned char>(104 + i));
        if (m.shift) return special_key(static_cast<unsigned char>(84 + i));
        return key;
    }
    if (key == keys::f11 || key == keys::f12) {
        const int i = scan - keys::f11.scan;
        if (m.ctrl) return special_key(static_cast<unsigned char>(137 + i));
        if (m.alt) return special_key(static_cast<unsigned char>(139 + i));
        if (m.shift) return special_key(static_cast<unsigned char>(135 + i));
        return key;
    }
    if (!m.ctrl) return key;
    if (key == keys::left) return keys::ctrl_left;
    if (key == keys::right) return keys::ctrl_right;
    if (key == keys::end) return keys::ctrl_end;
    if (key == keys::home) return special_key(119);
    if (key == keys::page_up) return special_key(132);
    if (key == keys::page_down) return special_key(118);
    if (key == keys::up) return special_key(141);
    if (key == keys::down) return special_key(145);
    if (key == keys::ins) return special_key(146);
    if (key == keys::del) return special_key(147);
    return key;
}

// CSI n ~ (VT220, xterm, rxvt, Linux console).
std::optional<Key> tilde_key(int code) {
    switch (code) {
        case 1: case 7: return keys::home;
        case 2: return keys::ins;
        case 3: return keys::del;
        case 4: case 8: return keys::end;
        case 5: return keys::page_up;
        case 6: return keys::page_down;
        case 11: case 12: case 13: case 14: case 15:
            return special_key(static_cast<unsigned char>(keys::f1.scan + code - 11));
        case 17: case 18: case 19: case 20: case 21:
            return special_key(static_cast<unsigned char>(keys::f1.scan + 5 + code - 17));
        case 23: return keys::f11;
        case 24: return keys::f12;
        default: return std::nullopt;
    }
}

// The final letters shared by CSI and SS3.
std::optional<Key> letter_key(unsigned char final) {
    switch (final) {
        case 'A': return keys::up;
        case 'B': return keys::down;
        case 'C': return keys::right;
        case 'D': return keys::left;
        case 'H': return keys::home;
        case 'F': return keys::end;
        case 'P': return keys::f1;
        case 'Q': return special_key(keys::f1.scan + 1);
        case 'R': return special_key(keys::f1.scan + 2);
        case 'S': return special_key(keys::f1.scan + 3);
        default: return std::nullopt;
    }
}

// SS3 finals besides the letters: rxvt's Ctrl+arrows and the keypad in
// application mode.
std::optional<Key> ss3_key(unsigned char final) {
    if (const auto key = letter_key(final)) return key;
    switch (final) {
        case 'a': return special_key(141);
        case 'b': return special_key(145);
        case 'c': return keys::ctrl_right;
        case 'd': return keys::ctrl_left;
        case 'M': return keys::enter;
        case 'I': return keys::tab;
        case 'X': return char_key('=');
        case 'j': return char_key('*');
        case 'k': return char_key('+');
        case 'l': return char_key(',');
        case 'm': return char_key('-');
        case 'n': return char_key('.');
        case 'o': return char_key('/');
        default:
            if (final >= 'p' && final <= 'y') return char_key(static_cast<unsigned char>('0' + final - 'p'));
            return std::nullopt;
    }
}

// A control character typed on its own.
Step control_key(unsigned char b) {
    switch (b) {
        case 13: case 10: return give(1, keys::enter);
        case 8: case 127: return give(1, keys::backspace);
        case 0: return swallow(1);  // Ctrl+Space: no key of the PC keyboard
        default: return give(1, char_key(b));
    }
}

// A character given by its code (kitty's CSI u, xterm's modifyOtherKeys).
Step code_key(std::size_t used, int code) {
    if (code <= 0) return swallow(used);
    if (code < 0x80) {
        const auto b = static_cast<unsigned char>(code);
        if (b < 0x20 || b == 0x7F) {
            Step s = control_key(b);
            s.used = used;
            return s;
        }
        return give(used, char_key(b));
    }
    const auto cp437 = unicode_to_cp437(static_cast<char32_t>(code));
    return cp437 ? give(used, char_key(*cp437)) : refuse(used);
}

// The numbers of a CSI parameter text: "1;5" -> {1, 5}; a missing number is 0,
// sub-parameters after ":" are ignored.
std::vector<int> csi_numbers(std::string_view params) {
    std::vector<int> numbers{0};
    bool in_sub = false;
    for (const char c : params) {
        if (c == ';') {
            numbers.push_back(0);
            in_sub = false;
        } else if (c == ':') {
            in_sub = true;
        } else if (c >= '0' && c <= '9' && !in_sub) {
            numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 100000);
        }
    }
    return numbers;
}

bool plain_numbers(std::string_view params) {
    for (const char c : params)
        if (!((c >= '0' && c <= '9') || c == ';')) return false;
    return true;
}

Step csi_meaning(std::size_t used, std::string_view params, bool intermediates, unsigned char final) {
    if (!params.empty() && (params[0] == '<' || params[0] == '=' || params[0] == '>' || params[0] == '?'))
        return swallow(used);  // answers to queries, mouse reports
    if (intermediates) return swallow(used);
    const std::vector<int> n = csi_numbers(params);
    switch (final) {
        case '~': case '^': case '$': case '@': {
            if (n[0] == 27 && n.size() >= 3) return code_key(used, n[2]);
            const auto key = tilde_key(n[0]);
            if (!key) return swallow(used);
            Modifiers m = modifiers_of(n.size() > 1 ? n[1] : 1);
            if (final == '^' || final == '@') m.ctrl = true;
            if (final == '$' || final == '@') m.shift = true;
            return give(used, with_modifiers(*key, m));
        }
        case 'u':
            return code_key(used, n[0]);
        case 'Z':
            return give(used, special_key(15));  // Shift+Tab
        default: {
            const auto key = letter_key(final);
            if (!key) return swallow(used);
            // xterm: CSI 1;5D; older terminals: CSI 5D.
            const int mod = n.size() >= 2 ? n[1] : n[0];
            return give(used, with_modifiers(*key, modifiers_of(mod)));
        }
    }
}

// p starts with ESC [.
Step parse_csi(std::string_view p) {
    if (p.size() < 3) return need_more();
    if (p[2] == '[') {  // Linux console F1-F5: ESC [ [ A .. E
        if (p.size() < 4) return need_more();
        const auto f = byte_at(p, 3);
        if (f >= 'A' && f <= 'E') return give(4, special_key(static_cast<unsigned char>(keys::f1.scan + f - 'A')));
        return f >= 0x40 && f <= 0x7E ? swallow(4) : swallow(3);
    }
    std::size_t i = 2;
    while (i < p.size() && byte_at(p, i) >= 0x30 && byte_at(p, i) <= 0x3F) ++i;
    const std::string_view params = p.substr(2, i - 2);
    // rxvt ends Shift+key with "$" after the number.
    if (i < p.size() && p[i] == '$' && !params.empty() && plain_numbers(params))
        return csi_meaning(i + 1, params, false, '$');
    const std::size_t intermediates_start = i;
    while (i < p.size() && byte_at(p, i) >= 0x20 && byte_at(p, i) <= 0x2F) ++i;
    if (i == p.size()) return p.size() > longest_pending ? swallow(p.size()) : need_more();
    const auto final = byte_at(p, i);
    if (final < 0x40 || final > 0x7E) return swallow(i);  // broken off: the byte starts anew
    return csi_meaning(i + 1, params, i > intermediates_start, final);
}

// p starts with ESC O.
Step parse_ss3(std::string_view p) {
    std::size_t i = 2;
    while (i < p.size() && byte_at(p, i) >= 0x30 && byte_at(p, i) <= 0x3F) ++i;
    if (i == p.size()) return p.size() > longest_pending ? swallow(p.size()) : need_more();
    const auto final = byte_at(p, i);
    if (final < 0x40 || final > 0x7E) return swallow(i);
    const auto key = ss3_key(final);
    if (!key) return swallow(i + 1);
    const std::vector<int> n = csi_numbers(p.substr(2, i - 2));
    return give(i + 1, with_modifiers(*key, modifiers_of(n.back())));
}

// p starts with ESC and one of _ P ] ^ X: a string up to ST (ESC \) or BEL.
Step parse_string(std::string_view p) {
    for (std::size_t i = 2; i < p.size(); ++i) {
        const auto b = byte_at(p, i);
        if (b == 0x07) return swallow(i + 1);
        if (b == esc_byte) {
            if (i + 1 == p.size()) return need_more();
            return p[i + 1] == '\\' ? swallow(i + 2) : swallow(i);
        }
    }
    return p.size() > longest_pending ? swallow(p.size()) : need_more();
}

Step parse_escape(std::string_view p) {
    if (p.size() < 2) return need_more();
    switch (p[1]) {
        case '[': return parse_csi(p);
        case 'O': return parse_ss3(p);
        case '_': case 'P': case ']': case '^': case 'X': return parse_string(p);
        default: return give(1, keys::esc);  // the next byte is a key of its own
    }
}

Step parse_utf8(std::string_view p) {
    const auto lead = byte_at(p, 0);
    std::size_t length = 0;
    if ((lead & 0xE0) == 0xC0) length = 2;
    else if ((lead & 0xF0) == 0xE0) length = 3;
    else if ((lead & 0xF8) == 0xF0) length = 4;
    else return refuse(1);
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= p.size()) return need_more();
        if ((byte_at(p, k) & 0xC0) != 0x80) return refuse(k);
    }
    std::size_t i = 0;
    const auto cp = decode_utf8(p.substr(0, length), i);
    if (!cp || *cp < 0x80) return refuse(length);  // overlong forms included
    const auto cp437 = unicode_to_cp437(*cp);
    return cp437 ? give(length, char_key(*cp437)) : refuse(length);
}

Step parse_one(std::string_view p) {
    const auto b = byte_at(p, 0);
    if (b == esc_byte) return parse_escape(p);
    if (b < 0x20 || b == 0x7F) return control_key(b);
    if (b < 0x80) return give(1, char_key(b));
    return parse_utf8(p);
}

// Takes every complete key from the front of the pending bytes.
void drain(KeyDecoder& d, std::vector<KeyEvent>& out) {
    const std::string_view p = d.pending;
    std::size_t pos = 0;
    while (pos < p.size()) {
        const Step step = parse_one(p.substr(pos));
        if (!step.complete) break;
        if (step.event) out.push_back(*step.event);
        pos += step.used;
    }
    d.pending.erase(0, pos);
}

}  // namespace

void decode_bytes(KeyDecoder& decoder, std::string_view bytes, std::vector<KeyEvent>& out) {
    decoder.pending.append(bytes);
    drain(decoder, out);
}

void decode_timeout(KeyDecoder& decoder, std::vector<KeyEvent>& out) {
    while (!decoder.pending.empty()) {
        const auto first = static_cast<unsigned char>(decoder.pending[0]);
        if (first != esc_byte) {
            out.push_back(KeyEvent{Key{}, true});  // a cut-off UTF-8 character
            decoder.pending.clear();
        } else if (decoder.pending.size() <= 2) {
            // ESC alone, or ESC and one more byte that began no sequence after
            // all: Esc, and that byte as a key of its own.
            out.push_back(KeyEvent{keys::esc, false});
            decoder.pending.erase(0, 1);
        } else {
            decoder.pending.clear();  // a cut-off sequence
        }
        drain(decoder, out);
    }
}

}  // namespace zelbo
