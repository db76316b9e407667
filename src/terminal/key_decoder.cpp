#include "terminal/key_decoder.h"

#include <optional>
#include <string_view>

#include "text/cp437.h"

namespace zelbo {

namespace {

constexpr unsigned char esc_byte = 0x1B;
// A sequence or string this long without its end is garbage: it is kept no
// longer, and the rest of it is skipped up to its end (the answers of
// terminals are far shorter).
constexpr std::size_t longest_pending = 4096;
// The answers kept for the backend, at most (it takes them at every read).
constexpr std::size_t longest_answers = 8192;

// What the decoder made of the bytes at the start of the pending text.
struct Parsed {
    bool complete = false;  // false: more bytes are needed
    std::size_t used = 0;
    std::optional<KeyEvent> event;
    bool answer = false;                    // the bytes used are an answer to a query
    Skipping too_long = Skipping::nothing;  // given up: skip the rest of it
};

Parsed need_more() { return {}; }
Parsed swallow(std::size_t n) { return {true, n, std::nullopt}; }
Parsed give(std::size_t n, Key key) { return {true, n, KeyEvent{key, false}}; }
Parsed refuse(std::size_t n) { return {true, n, KeyEvent{Key{}, true}}; }
Parsed answer(std::size_t n) {
    Parsed p = swallow(n);
    p.answer = true;
    return p;
}
Parsed give_up(std::size_t n, Skipping rest) {
    Parsed p = swallow(n);
    p.too_long = rest;
    return p;
}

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
        case 1:
        case 7: return keys::home;
        case 2: return keys::ins;
        case 3: return keys::del;
        case 4:
        case 8: return keys::end;
        case 5: return keys::page_up;
        case 6: return keys::page_down;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return special_key(static_cast<unsigned char>(keys::f1.scan + code - 11));
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return special_key(static_cast<unsigned char>(keys::f1.scan + 5 + code - 17));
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
Parsed control_key(unsigned char b) {
    switch (b) {
        case 13:
        case 10: return give(1, keys::enter);
        case 8:
        case 127: return give(1, keys::backspace);
        case 0: return swallow(1);  // Ctrl+Space: no key of the PC keyboard
        default: return give(1, char_key(b));
    }
}

// A character given by its code (kitty's CSI u, xterm's modifyOtherKeys).
Parsed code_key(std::size_t used, int code) {
    if (code <= 0) return swallow(used);
    if (code < 0x80) {
        const auto b = static_cast<unsigned char>(code);
        if (b < 0x20 || b == 0x7F) {
            Parsed s = control_key(b);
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

Parsed csi_meaning(std::size_t used, std::string_view params, bool intermediates, unsigned char final) {
    if (!params.empty() && (params[0] == '<' || params[0] == '=' || params[0] == '>' || params[0] == '?')) {
        // Answers to queries (DA1 among them), mouse reports.
        return params[0] == '?' && final == 'c' ? answer(used) : swallow(used);
    }
    if (intermediates) return swallow(used);
    if (final == 't') return answer(used);  // window reports, the cell size among them
    const std::vector<int> n = csi_numbers(params);
    switch (final) {
        case '~':
        case '^':
        case '$':
        case '@': {
            if (n[0] == 27 && n.size() >= 3) return code_key(used, n[2]);
            const auto key = tilde_key(n[0]);
            if (!key) return swallow(used);
            Modifiers m = modifiers_of(n.size() > 1 ? n[1] : 1);
            if (final == '^' || final == '@') m.ctrl = true;
            if (final == '$' || final == '@') m.shift = true;
            return give(used, with_modifiers(*key, m));
        }
        case 'u': return code_key(used, n[0]);
        case 'Z': return give(used, special_key(15));  // Shift+Tab
        default: {
            const auto key = letter_key(final);
            if (!key) return swallow(used);
            // xterm: CSI 1;5D; older terminals: CSI 5D.
            const int mod = n.size() >= 2 ? n[1] : n[0];
            return give(used, with_modifiers(*key, modifiers_of(mod)));
        }
    }
}

// An X10 mouse report: ESC [ M and three bytes of button and position.
constexpr std::size_t x10_mouse_length = 6;

// p starts with ESC [.
Parsed parse_csi(std::string_view p) {
    if (p.size() < 3) return need_more();
    if (p[2] == '[') {  // Linux console F1-F5: ESC [ [ A .. E
        if (p.size() < 4) return need_more();
        const auto f = byte_at(p, 3);
        if (f >= 'A' && f <= 'E') return give(4, special_key(static_cast<unsigned char>(keys::f1.scan + f - 'A')));
        return f >= 0x40 && f <= 0x7E ? swallow(4) : swallow(3);
    }
    if (p[2] == 'M') return p.size() < x10_mouse_length ? need_more() : swallow(x10_mouse_length);
    std::size_t i = 2;
    while (i < p.size() && byte_at(p, i) >= 0x30 && byte_at(p, i) <= 0x3F) ++i;
    const std::string_view params = p.substr(2, i - 2);
    // rxvt ends Shift+key with "$" after the number.
    if (i < p.size() && p[i] == '$' && !params.empty() && plain_numbers(params))
        return csi_meaning(i + 1, params, false, '$');
    const std::size_t intermediates_start = i;
    while (i < p.size() && byte_at(p, i) >= 0x20 && byte_at(p, i) <= 0x2F) ++i;
    if (i == p.size()) return p.size() > longest_pending ? give_up(p.size(), Skipping::csi) : need_more();
    const auto final = byte_at(p, i);
    if (final < 0x40 || final > 0x7E) return swallow(i);  // broken off: the byte starts anew
    if (i >= longest_pending) return swallow(i + 1);      // too long to mean a key
    return csi_meaning(i + 1, params, i > intermediates_start, final);
}

// p starts with ESC O.
Parsed parse_ss3(std::string_view p) {
    std::size_t i = 2;
    while (i < p.size() && byte_at(p, i) >= 0x30 && byte_at(p, i) <= 0x3F) ++i;
    if (i == p.size()) return p.size() > longest_pending ? give_up(p.size(), Skipping::csi) : need_more();
    const auto final = byte_at(p, i);
    if (final < 0x40 || final > 0x7E) return swallow(i);
    if (i >= longest_pending) return swallow(i + 1);
    const auto key = ss3_key(final);
    if (!key) return swallow(i + 1);
    const std::vector<int> n = csi_numbers(p.substr(2, i - 2));
    return give(i + 1, with_modifiers(*key, modifiers_of(n.back())));
}

// p starts with ESC and one of _ P ] ^ X: a string up to ST (ESC \) or BEL.
// An APC string is kitty's answer to the graphics query.
Parsed parse_string(std::string_view p) {
    const bool apc = p[1] == '_';
    for (std::size_t i = 2; i < p.size(); ++i) {
        const auto b = byte_at(p, i);
        if (b == 0x07) return apc ? answer(i + 1) : swallow(i + 1);
        if (b == esc_byte) {
            if (i + 1 == p.size()) return need_more();
            if (p[i + 1] != '\\') return swallow(i);  // broken off: the ESC starts anew
            return apc ? answer(i + 2) : swallow(i + 2);
        }
    }
    if (p.size() <= longest_pending) return need_more();
    return give_up(p.size(), Skipping::string);
}

// The classic PC code of Alt with a character: the letters and the digits
// have one (Alt+Q is 16, Alt+1 is 120); any other character gets
// alt_other_key.
Key alt_key(unsigned char ch) {
    static constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static constexpr int row_start[] = {16, 30, 44};
    const auto lower = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    for (int r = 0; r < 3; ++r) {
        const std::size_t at = rows[r].find(lower);
        if (at != std::string_view::npos)
            return special_key(static_cast<unsigned char>(row_start[r] + static_cast<int>(at)));
    }
    if (ch >= '1' && ch <= '9') return special_key(static_cast<unsigned char>(120 + ch - '1'));
    if (ch == '0') return special_key(129);
    return alt_other_key;
}

Parsed parse_utf8(std::string_view p);

// p starts with ESC.  at_once: the byte after it came within the Alt window.
Parsed parse_escape(std::string_view p, bool at_once) {
    if (p.size() < 2) return need_more();
    switch (p[1]) {
        case '[': return parse_csi(p);
        case 'O': return parse_ss3(p);
        case '_':
        case 'P':
        case ']':
        case '^':
        case 'X': return parse_string(p);
        default: break;
    }
    const auto next = byte_at(p, 1);
    if (!at_once || next < 0x20 || next == 0x7F || next == esc_byte)
        return give(1, keys::esc);  // the next byte is a key of its own
    if (next < 0x80) return give(2, alt_key(next));
    Parsed character = parse_utf8(p.substr(1));  // Alt with a character beyond ASCII
    if (!character.complete) return character;
    return give(character.used + 1, alt_other_key);
}

Parsed parse_utf8(std::string_view p) {
    const auto lead = byte_at(p, 0);
    std::size_t length = 0;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    else
        return refuse(1);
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

Parsed parse_one(std::string_view p, bool at_once) {
    const auto b = byte_at(p, 0);
    if (b == esc_byte) return parse_escape(p, at_once);
    if (b < 0x20 || b == 0x7F) return control_key(b);
    if (b < 0x80) return give(1, char_key(b));
    return parse_utf8(p);
}

void keep_answer(KeyDecoder& d, std::string_view bytes) {
    if (d.answers.size() + bytes.size() > longest_answers) d.answers.clear();
    d.answers.append(bytes);
}

// Takes every complete key from the front of the pending bytes; the first
// one's ESC came alone `late` (after the Alt window).  Returns whether
// anything was taken.
bool drain(KeyDecoder& d, bool late, std::vector<KeyEvent>& out) {
    const std::string_view p = d.pending;
    std::size_t pos = 0;
    while (pos < p.size()) {
        const Parsed parsed = parse_one(p.substr(pos), pos > 0 || !late);
        if (!parsed.complete) break;
        if (parsed.event) out.push_back(*parsed.event);
        if (parsed.answer) keep_answer(d, p.substr(pos, parsed.used));
        if (parsed.too_long != Skipping::nothing) d.skipping = parsed.too_long;
        pos += parsed.used;
    }
    d.pending.erase(0, pos);
    return pos > 0;
}

// Skips the rest of a sequence too long to keep; returns the bytes after it
// (an ESC that broke off the string waits in pending again).
std::string_view skip_rest(KeyDecoder& d, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        switch (d.skipping) {
            case Skipping::nothing: return bytes.substr(i);
            case Skipping::csi:
                if (b >= 0x40 && b <= 0x7E) {
                    d.skipping = Skipping::nothing;  // its final byte
                } else if (b < 0x20 || b > 0x3F) {
                    d.skipping = Skipping::nothing;  // broken off: the byte starts anew
                    return bytes.substr(i);
                }
                break;
            case Skipping::string:
                if (b == 0x07)
                    d.skipping = Skipping::nothing;
                else if (b == esc_byte)
                    d.skipping = Skipping::string_after_esc;
                break;
            case Skipping::string_after_esc:
                d.skipping = Skipping::nothing;
                if (b != '\\') {
                    d.pending.push_back(static_cast<char>(esc_byte));
                    return bytes.substr(i);
                }
                break;
        }
    }
    return {};
}

}  // namespace

void decode_bytes(KeyDecoder& decoder, std::string_view bytes, KeyClock::time_point now, std::vector<KeyEvent>& out) {
    if (const auto deadline = decoder_deadline(decoder); deadline && now >= *deadline) decode_timeout(decoder, out);
    if (bytes.empty()) return;
    decoder.last_byte = now;
    // An ESC that waited alone longer than the Alt window is no Alt key.
    const bool late =
        decoder.pending == "\x1b" && now - decoder.pending_since > std::chrono::milliseconds(alt_key_window_ms);
    if (decoder.pending.empty()) decoder.pending_since = now;
    decoder.pending.append(skip_rest(decoder, bytes));  // skipping happens only with nothing pending
    // What is left after a key was taken came now.
    if (drain(decoder, late, out) && !decoder.pending.empty()) decoder.pending_since = now;
}

void decode_timeout(KeyDecoder& decoder, std::vector<KeyEvent>& out) {
    decoder.skipping = Skipping::nothing;
    if (decoder.pending.empty()) return;
    // What waits is one unfinished key (every finished one was taken): a lone
    // ESC is Esc, a cut-off UTF-8 character is refused, a cut-off sequence is
    // dropped.
    const auto first = static_cast<unsigned char>(decoder.pending[0]);
    if (first != esc_byte)
        out.push_back(KeyEvent{Key{}, true});
    else if (decoder.pending.size() == 1)
        out.push_back(KeyEvent{keys::esc, false});
    decoder.pending.clear();
}

std::optional<KeyClock::time_point> decoder_deadline(const KeyDecoder& decoder) {
    if (!decoder_waiting(decoder)) return std::nullopt;
    return decoder.last_byte + std::chrono::milliseconds(escape_timeout_ms);
}

}  // namespace zelbo
