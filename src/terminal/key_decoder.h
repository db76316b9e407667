// Turns the bytes a terminal sends for the keyboard into key texts.
//
// The decoder is pure: the terminal backend feeds it whatever bytes it read,
// with the moment they came, and calls decode_timeout once the moment of
// decoder_deadline has passed without a byte; the decoder never reads or
// waits itself.  It knows the sequences of xterm, the VT100/VT220 family,
// rxvt, the Linux console, tmux and screen:
//  - printable ASCII and UTF-8 characters (as their code page 437 code; a
//    character outside code page 437 is refused, so the backend rings the
//    bell);
//  - Enter (CR or LF), Tab, Backspace (DEL or BS), Ctrl+C and the other
//    control characters as their codes;
//  - Esc alone, once the escape time-out has passed with nothing after it,
//    or at once when a byte that begins no sequence follows it later than
//    the Alt window;
//  - Alt+key: ESC followed within the Alt window by a printable character is
//    one key of no meaning to the program: the classic PC code of Alt with
//    that letter or digit, else alt_other_key;
//  - CSI and SS3 sequences for the cursor and editing keys and F1-F12, with
//    Ctrl, Shift and Alt mapped to the classic PC scan codes where the PC
//    keyboard has one (Ctrl+Left, Ctrl+Right, Ctrl+End, Shift+F1 ...) and
//    ignored otherwise;
//  - every other sequence, X10 mouse reports, and the terminal's answers to
//    queries (CSI replies, APC/DCS/OSC strings), is swallowed whole; the
//    answers to the graphics queries are kept in `answers` for the backend.
// A sequence whose bytes are spread over up to escape_timeout_ms between
// them (a slow remote link) is still one key; one that stops coming is
// dropped, never typed, and so is the rest of one too long to keep.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace zelbo {

using KeyClock = std::chrono::steady_clock;

// Bytes that may still become one key wait this long for their next byte; a
// lone ESC is the Esc key after it.
inline constexpr int escape_timeout_ms = 300;
// ESC and a printable character within this time of each other are Alt and
// that key (a terminal sends them in one write).
inline constexpr int alt_key_window_ms = 30;

// Alt with a character that has no Alt code on the PC keyboard.
inline constexpr Key alt_other_key = special_key(255);

struct KeyEvent {
    Key key;
    bool refused = false;  // a typed character without a code page 437 form
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// What is skipped of a sequence too long to keep: until its end.
enum class Skipping { nothing, csi, string, string_after_esc };

struct KeyDecoder {
    std::string pending;                   // the start of a sequence not yet complete
    KeyClock::time_point pending_since{};  // when the first pending byte came
    KeyClock::time_point last_byte{};
    Skipping skipping = Skipping::nothing;
    // The terminal's answers to the graphics queries (DA1, the cell size,
    // kitty's APC), whole sequences as they came; the backend takes them.
    std::string answers;
};

// Decodes bytes that came at `now` and appends the events they complete (a
// time-out that passed before them is decided first).
void decode_bytes(KeyDecoder& decoder, std::string_view bytes, KeyClock::time_point now, std::vector<KeyEvent>& out);

// No byte came until decoder_deadline: what is pending is decided now (a lone
// ESC is the Esc key; a cut-off sequence is dropped; a cut-off UTF-8
// character is refused).
void decode_timeout(KeyDecoder& decoder, std::vector<KeyEvent>& out);

// When decode_timeout is due; nullopt while nothing waits for more bytes.
std::optional<KeyClock::time_point> decoder_deadline(const KeyDecoder& decoder);

// True while bytes wait for the rest of their sequence.
inline bool decoder_waiting(const KeyDecoder& decoder) {
    return !decoder.pending.empty() || decoder.skipping != Skipping::nothing;
}

}  // namespace zelbo
