// Turns the bytes a terminal sends for the keyboard into key texts.
//
// The decoder is pure: the terminal backend feeds it whatever bytes it read
// and tells it when no byte came for escape_timeout_ms; the decoder never
// reads or waits itself.  It knows the sequences of xterm, the VT100/VT220
// family, rxvt, the Linux console, tmux and screen:
//  - printable ASCII and UTF-8 characters (as their code page 437 code; a
//    character outside code page 437 is refused, so the backend rings the
//    bell);
//  - Enter (CR or LF), Tab, Backspace (DEL or BS), Ctrl+C and the other
//    control characters as their codes;
//  - Esc alone, once the escape time-out has passed with nothing after it;
//  - CSI and SS3 sequences for the cursor and editing keys and F1-F12, with
//    Ctrl, Shift and Alt mapped to the classic PC scan codes where the PC
//    keyboard has one (Ctrl+Left, Ctrl+Right, Ctrl+End, Shift+F1 ...) and
//    ignored otherwise;
//  - every other sequence, and the terminal's answers to queries (CSI
//    replies, APC/DCS/OSC strings), is swallowed whole.
// Alt+key is not a key of the program: ESC followed by an ordinary byte is
// Esc and then that byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace zelbo {

// Bytes that may still become one key wait this long for the rest.
inline constexpr int escape_timeout_ms = 30;

struct KeyEvent {
    Key key;
    bool refused = false;  // a typed character without a code page 437 form
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

struct KeyDecoder {
    std::string pending;  // the start of a sequence not yet complete
};

// Decodes bytes and appends the events they complete.
void decode_bytes(KeyDecoder& decoder, std::string_view bytes, std::vector<KeyEvent>& out);

// No byte came for escape_timeout_ms: what is pending is decided now (a lone
// ESC is the Esc key; a cut-off sequence is dropped).
void decode_timeout(KeyDecoder& decoder, std::vector<KeyEvent>& out);

// True while bytes wait for the rest of their sequence (the backend then
// waits at most escape_timeout_ms before calling decode_timeout).
inline bool decoder_waiting(const KeyDecoder& decoder) { return !decoder.pending.empty(); }

}  // namespace zelbo
