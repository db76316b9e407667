// Any bytes from the terminal: the key decoder never crashes, yields only
// keys the program knows, decodes the same keys however the bytes are cut
// into reads that come at once, and after the Esc time-out waits for
// nothing, also when the reads come apart in time.
//
// Input: the first byte chooses where the bytes are cut into reads and where
// the time-out strikes; the rest are the bytes the terminal sent.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

namespace {

using zelbo::Key;
using zelbo::KeyEvent;

// The scan codes of the classic PC keyboard that the decoder can give:
// Shift+Tab, F1-F10, Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del,
// Shift/Ctrl/Alt+F1-F10, the Ctrl keys and F11/F12 with their modifiers,
// Alt with a letter or a digit, and Alt with any other character.
bool known_scan(unsigned scan) {
    if (scan == 15) return true;
    if ((scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50)) return true;
    if (scan >= 120 && scan <= 129) return true;
    if (scan == zelbo::alt_other_key.scan) return true;
    if (scan >= 59 && scan <= 68) return true;
    if (scan == 71 || scan == 72 || scan == 73 || scan == 75 || scan == 77) return true;
    if (scan >= 79 && scan <= 83) return true;
    if (scan >= 84 && scan <= 113) return true;
    if (scan >= 115 && scan <= 119) return true;
    if (scan >= 132 && scan <= 141) return true;
    if (scan >= 145 && scan <= 147) return true;
    return false;
}

void check_events(const std::vector<KeyEvent>& events) {
    for (const KeyEvent& e : events) {
        if (e.refused) {
            // A refused character carries no key.
            if (!(e.key == Key{})) std::abort();
            continue;
        }
        if (e.key.special()) {
            if (!known_scan(e.key.scan)) std::abort();
        } else {
            // A character key: never a bare NUL (that would read as a special
            // key), and line feed and DEL arrive as Enter and Backspace.
            if (e.key.scan != 0 || e.key.ch == 10 || e.key.ch == 127) std::abort();
        }
    }
}

// A small generator for the cuts, from the first byte.
struct Cuts {
    std::uint32_t state;
    unsigned next(unsigned bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 16) % bound;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // All bytes in one read, then the time-out.
    zelbo::KeyDecoder whole;
    std::vector<KeyEvent> whole_events;
    const auto start = zelbo::KeyClock::time_point{} + std::chrono::hours(1);
    zelbo::decode_bytes(whole, bytes, start, whole_events);
    zelbo::decode_timeout(whole, whole_events);
    if (zelbo::decoder_waiting(whole)) std::abort();
    check_events(whole_events);

    // The same bytes in reads of 1 to 16 bytes: the same keys, as long as no
    // unfinished sequence grows past the length the decoder gives up at.
    Cuts cuts{data[0] * 2654435761u};
    zelbo::KeyDecoder pieces;
    std::vector<KeyEvent> piece_events;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = std::min<std::size_t>(1 + cuts.next(16), bytes.size() - at);
        zelbo::decode_bytes(pieces, bytes.substr(at, n), start, piece_events);
        at += n;
    }
    zelbo::decode_timeout(pieces, piece_events);
    if (zelbo::decoder_waiting(pieces)) std::abort();
    check_events(piece_events);
    if (bytes.size() <= 4096 && piece_events != whole_events) std::abort();

    // Reads that come apart in time (a slow line), the time-out striking
    // between some of them: other keys, perhaps, but only known ones, and
    // nothing left waiting.
    zelbo::KeyDecoder slow;
    std::vector<KeyEvent> slow_events;
    auto now = start;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = std::min<std::size_t>(1 + cuts.next(8), bytes.size() - at);
        now += std::chrono::milliseconds(cuts.next(2 * zelbo::escape_timeout_ms));
        zelbo::decode_bytes(slow, bytes.substr(at, n), now, slow_events);
        at += n;
        if (cuts.next(4) == 0) {
            zelbo::decode_timeout(slow, slow_events);
            if (zelbo::decoder_waiting(slow)) std::abort();
        }
    }
    zelbo::decode_timeout(slow, slow_events);
    if (zelbo::decoder_waiting(slow)) std::abort();
    check_events(slow_events);
    return 0;
}
