/*
 * Feeds bytes to the key decoder and compares the keys it gives with tables. The entries of the
 * first table run twice, in one call and byte by byte, so the keys must not depend on how the
 * input is cut up; the second table adds pauses between the pieces. The tests pass the time in as
 * a value, so they need not wait for it. Events are appended to a vector of the caller, and
 * decode_timeout settles what is still open. The last tests take one decoder through several calls
 * and look at its state in between.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace zelbo {
namespace {

using namespace std::chrono_literals;

// A fixed moment, clear of the clock's zero point, from which the tests count their times.
const KeyClock::time_point start = KeyClock::time_point{} + 1h;

// The event for input that forms no code page character; its key is empty and just the flag
// counts. It stands above the tables that copy it, since objects in one file are initialised from
// top to bottom.
const KeyEvent refused{Key{}, true};
KeyEvent k(Key key) { return KeyEvent{key, false}; }
// Takes the code page number, not Unicode: ä is c(0x84), although it arrives as the two bytes C3
// A4.
KeyEvent c(unsigned char ch) { return KeyEvent{char_key(ch), false}; }
// Takes the scan code of a key that has no character: F1 is s(59).
KeyEvent s(unsigned char scan) { return KeyEvent{special_key(scan), false}; }

struct Case {
    const char* what;
    std::string bytes;
    std::vector<KeyEvent> keys;  // after the bytes and then a time-out
};

// Both sides of a comparison go through this text, so a failure prints keys one can read: Enter
// and then F1 give "[13][0,59]".
std::string show(const std::vector<KeyEvent>& events) {
    std::string out;
    for (const auto& e : events) {
        // The flag is asked first, because the empty key of a refused event would otherwise be
        // shown as if it had been pressed.
        if (e.refused)
            out += "[refused]";
        else if (e.key.special())
            out += "[0," + std::to_string(e.key.scan) + "]";
        else
            out += "[" + std::to_string(e.key.ch) + "]";
    }
    return out;
}

std::string printable(const std::string& bytes) {
    std::string out;
    // Some entries are thousands of bytes long; the first 80 are enough to recognise one in a
    // message.
    for (const char ch : bytes.substr(0, 80)) {
        // char may be signed. Without the cast a byte such as 0xC3 would be negative and count as
        // below 0x20.
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0x1B)
            out += "ESC";
        else if (b < 0x20 || b >= 0x7F)
            out += "\\x" + std::to_string(b);
        else
            out += ch;
    }
    if (bytes.size() > 80) out += "... (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

std::vector<KeyEvent> decode_whole(const std::string& bytes) {
    KeyDecoder d;
    std::vector<KeyEvent> out;
    decode_bytes(d, bytes, start, out);
    // Without this an Esc at the end would stay open, since more bytes could still turn it into a
    // sequence. It also drops a sequence that was cut off.
    decode_timeout(d, out);
    return out;
}

// Byte by byte, as a slow line delivers them, without a time-out between.
std::vector<KeyEvent> decode_bytewise(const std::string& bytes) {
    KeyDecoder d;
    std::vector<KeyEvent> out;
    // The bytes bear the same moment, so no pause can part an ESC from what follows, and the
    // tables hold for this way too. The view has a length of one, so a zero byte gets through as
    // well.
    for (const char b : bytes) decode_bytes(d, std::string_view(&b, 1), start, out);
    decode_timeout(d, out);
    return out;
}

// An expected c('x') at the end shows that the sequence before it was swallowed whole and
// characters are taken again. In the runaway CSI the x is itself the final byte and gives no key.
// Some literals are split because a hex escape takes in the hex digits after it: \x1B directly
// before 5 would be one number. In xterm's form the modifier less one is the sum of Shift 1, Alt 2
// and Ctrl 4, so 5 is Ctrl and 7 is Ctrl with Alt; both give ctrl_left.
const std::vector<Case> cases = {
    // Characters.
    {"printable ASCII", "aZ 9~", {c('a'), c('Z'), c(' '), c('9'), c('~')}},
    {"German letters in UTF-8",
     "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84\xC2\xB0",
     {c(0x84), c(0x94), c(0x81), c(0xE1), c(0x8E), c(0xF8)}},
    {"block and box characters", "\xE2\x96\x88\xE2\x95\x90", {c(0xDB), c(0xCD)}},
    {"euro sign has no code page form",
     "a\xE2\x82\xAC"
     "b",
     {c('a'), refused, c('b')}},
    {"emoji has no code page form", "\xF0\x9F\x98\x80x", {refused, c('x')}},
    {"stray continuation byte", "\x80x", {refused, c('x')}},
    {"lead byte broken off by ASCII", "\xC3x", {refused, c('x')}},
    {"overlong form of an ASCII letter", "\xC1\x81", {refused}},
    {"cut-off UTF-8 at the time-out", "\xE2\x96", {refused}},
    // Control keys.
    {"Enter as CR and as LF", "\r\n", {k(keys::enter), k(keys::enter)}},
    {"Tab", "\t", {k(keys::tab)}},
    {"Backspace as DEL and as BS", "\x7F\x08", {k(keys::backspace), k(keys::backspace)}},
    {"Ctrl+C is the character 3", "\x03", {k(keys::ctrl_c)}},
    {"other control characters keep their codes", "\x01\x1A", {c(1), c(26)}},
    {"Ctrl+Space gives no key", std::string("\0a", 2), {c('a')}},
    // Esc.
    {"Esc alone after the time-out", "\x1B", {k(keys::esc)}},
    {"Esc twice", "\x1B\x1B", {k(keys::esc), k(keys::esc)}},
    {"Esc then Enter", "\x1B\r", {k(keys::esc), k(keys::enter)}},
    {"Esc then an arrow", "\x1B\x1B[D", {k(keys::esc), k(keys::left)}},
    {"ESC [ with nothing after it is dropped", "\x1B[", {}},
    {"ESC O with nothing after it is dropped", "\x1BO", {}},
    {"sequence cut off at the time-out", "\x1B[1;", {}},
    // Alt+key: ESC and a printable character at once, one key of no meaning.
    {"Alt+letters, either case", "\x1Bx\x1BN\x1Bq\x1BM", {s(45), s(49), s(16), s(50)}},
    {"Alt+digits",
     "\x1B"
     "1\x1B"
     "5\x1B"
     "0",
     {s(120), s(124), s(129)}},
    {"Alt with other characters", "\x1B,\x1B \x1B~", {k(alt_other_key), k(alt_other_key), k(alt_other_key)}},
    {"Alt with a UTF-8 character", "\x1B\xC3\xA4x", {k(alt_other_key), c('x')}},
    // Cursor keys, all common forms.
    {"arrows, normal mode", "\x1B[A\x1B[B\x1B[C\x1B[D", {k(keys::up), k(keys::down), k(keys::right), k(keys::left)}},
    {"arrows, application mode",
     "\x1BOA\x1BOB\x1BOC\x1BOD",
     {k(keys::up), k(keys::down), k(keys::right), k(keys::left)}},
    {"Home and End, xterm", "\x1B[H\x1B[F\x1BOH\x1BOF", {k(keys::home), k(keys::end), k(keys::home), k(keys::end)}},
    {"Home and End, VT220 and Linux console", "\x1B[1~\x1B[4~", {k(keys::home), k(keys::end)}},
    {"Home and End, rxvt", "\x1B[7~\x1B[8~", {k(keys::home), k(keys::end)}},
    {"Ins Del PgUp PgDn",
     "\x1B[2~\x1B[3~\x1B[5~\x1B[6~",
     {k(keys::ins), k(keys::del), k(keys::page_up), k(keys::page_down)}},
    // Function keys.
    {"F1-F4, SS3", "\x1BOP\x1BOQ\x1BOR\x1BOS", {s(59), s(60), s(61), s(62)}},
    {"F1-F5, VT220", "\x1B[11~\x1B[12~\x1B[13~\x1B[14~\x1B[15~", {s(59), s(60), s(61), s(62), s(63)}},
    {"F1-F5, Linux console", "\x1B[[A\x1B[[B\x1B[[C\x1B[[D\x1B[[E", {s(59), s(60), s(61), s(62), s(63)}},
    {"F6-F12",
     "\x1B[17~\x1B[18~\x1B[19~\x1B[20~\x1B[21~\x1B[23~\x1B[24~",
     {s(64), s(65), s(66), s(67), s(68), k(keys::f11), k(keys::f12)}},
    {"Shift, Ctrl, Alt with F1", "\x1B[1;2P\x1B[1;5P\x1B[1;3P", {s(84), s(94), s(104)}},
    {"Shift, Ctrl, Alt with F10 and F12", "\x1B[21;2~\x1B[21;5~\x1B[24;3~", {s(93), s(103), s(140)}},
    // The editing keys with Ctrl.
    {"Ctrl+Left and Ctrl+Right, xterm", "\x1B[1;5D\x1B[1;5C", {k(keys::ctrl_left), k(keys::ctrl_right)}},
    {"Ctrl+Left and Ctrl+Right, old xterm", "\x1B[5D\x1B[5C", {k(keys::ctrl_left), k(keys::ctrl_right)}},
    {"Ctrl+Left and Ctrl+Right, rxvt", "\x1BOd\x1BOc", {k(keys::ctrl_left), k(keys::ctrl_right)}},
    {"Ctrl+Left, SS3 with a modifier", "\x1BO5D", {k(keys::ctrl_left)}},
    {"Ctrl+End, all forms",
     "\x1B[1;5F\x1B[8^\x1B[4;5~\x1B[4^",
     {k(keys::ctrl_end), k(keys::ctrl_end), k(keys::ctrl_end), k(keys::ctrl_end)}},
    {"Ctrl+Home, Ctrl+PgUp, Ctrl+PgDn", "\x1B[1;5H\x1B[5;5~\x1B[6;5~", {s(119), s(132), s(118)}},
    {"Ctrl+Alt+Left counts as Ctrl+Left", "\x1B[1;7D", {k(keys::ctrl_left)}},
    {"Shift and Alt alone are ignored",
     "\x1B[1;2D\x1B[1;3C\x1B[3;2~\x1B[7$",
     {k(keys::left), k(keys::right), k(keys::del), k(keys::home)}},
    {"Shift+Tab", "\x1B[Z", {s(15)}},
    // Keypad in application mode.
    {"keypad digits and operators", "\x1BOp\x1BOy\x1BOn\x1BOk\x1BOM", {c('0'), c('9'), c('.'), c('+'), k(keys::enter)}},
    // Keys coded by number (kitty, modifyOtherKeys).
    {"CSI u keys",
     "\x1B[97u\x1B[13u\x1B[127;5u\x1B[228u\x1B[8364u",
     {c('a'), k(keys::enter), k(keys::backspace), c(0x84), refused}},
    {"modifyOtherKeys", "\x1B[27;5;99~", {c('c')}},
    // Everything else is swallowed whole.
    {"unknown CSI final", "\x1B[5Mx", {c('x')}},
    {"unknown CSI number", "\x1B[99~x", {c('x')}},
    {"keypad 5", "\x1B[E\x1B[G\x1BOEx", {c('x')}},
    {"focus reports", "\x1B[I\x1B[Ox", {c('x')}},
    {"device attributes answer", "\x1B[?62;4;22cx", {c('x')}},
    {"cell size answer", "\x1B[6;16;8tx", {c('x')}},
    {"SGR mouse report", "\x1B[<0;10;5Mx", {c('x')}},
    {"CSI with an intermediate byte", "\x1B[1 qx", {c('x')}},
    {"kitty graphics answer", "\x1B_Gi=31;OK\x1B\\x", {c('x')}},
    {"OSC answer ended by BEL", "\x1B]11;rgb:0000/0000/0000\x07x", {c('x')}},
    {"DCS answer", "\x1BP1$r0m\x1B\\x", {c('x')}},
    {"string broken off by a new sequence", "\x1B_Gi=31\x1B[Ax", {k(keys::up), c('x')}},
    {"CSI broken off by a control byte", "\x1B[1;\rx", {k(keys::enter), c('x')}},
    {"runaway CSI", "\x1B[" + std::string(100, '1') + "x", {}},
    {"CSI longer than the decoder keeps", "\x1B[" + std::string(10000, '1') + ";5Dx", {c('x')}},
    {"string longer than the decoder keeps", "\x1B]" + std::string(10000, 'a') + "\x1B\\x", {c('x')}},
    {"over-long string broken off by a key", "\x1BP" + std::string(5000, 'a') + "\x1B[Ax", {k(keys::up), c('x')}},
    {"over-long CSI broken off by Enter", "\x1B[" + std::string(5000, '2') + "\rx", {k(keys::enter), c('x')}},
    {"X10 mouse reports", "\x1B[M !!\x1B[M#\xFF\xE0x", {c('x')}},
    {"answers among keys",
     "ab\x1B[A\x1B[?62;4c\x1B_Gi=31;OK\x1B\\x\r",
     {c('a'), c('b'), k(keys::up), c('x'), k(keys::enter)}},
};

TEST(KeyDecoder, DecodesEveryKnownForm) {
    for (const auto& t : cases) {
        EXPECT_EQ(show(decode_whole(t.bytes)), show(t.keys)) << t.what << ": " << printable(t.bytes);
    }
}

// Here the decoder has to keep its state between calls; a sequence recognised just when it comes
// in one piece would fail.
TEST(KeyDecoder, BytesArrivingOneByOneGiveTheSameKeys) {
    for (const auto& t : cases) {
        EXPECT_EQ(show(decode_bytewise(t.bytes)), show(t.keys)) << t.what << ": " << printable(t.bytes);
    }
}

// Bytes that come apart in time, as over a slow remote link: each piece
// after the pause before it.  The decoder is told of the moment of each
// piece; at the end nothing more comes, and what waits is decided.
struct Piece {
    // The pause before this piece, counted from the piece before it and not from the start.
    std::chrono::milliseconds after;
    std::string bytes;
};

struct TimedCase {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<KeyEvent> keys;
};

// Calls no decode_timeout between the pieces. What has become too old by then must be settled by
// decode_bytes itself, from the moment it is given: after ESC and 400 ms, the x brings out Esc
// first and then x.
std::vector<KeyEvent> decode_timed(const std::vector<Piece>& pieces, std::string* answers = nullptr) {
    KeyDecoder d;
    std::vector<KeyEvent> out;
    KeyClock::time_point now = start;
    for (const Piece& piece : pieces) {
        now += piece.after;
        decode_bytes(d, piece.bytes, now, out);
    }
    // No deadline means that nothing waits, so the time-out is called just when there is something
    // to decide.
    if (decoder_deadline(d)) decode_timeout(d, out);
    // Copied out here because the decoder ends with this function.
    if (answers) *answers = d.answers;
    return out;
}

std::vector<Piece> one_by_one(std::string_view bytes, std::chrono::milliseconds gap) {
    std::vector<Piece> pieces;
    // The first byte has the gap before it too; that moves the whole sequence and changes nothing
    // between its bytes.
    for (const char b : bytes) pieces.push_back({gap, std::string(1, b)});
    return pieces;
}

// Two spans are at work. A lone ESC and a printable character make an Alt key at 10 ms but two
// keys at 100 ms. A sequence is still joined at 200 ms and given up at 400 ms. This longer span
// runs from the latest byte: the six bytes of Ctrl+Left at 200 ms each take 1000 ms from first to
// last and still give one key.
const std::vector<TimedCase> timed_cases = {
    {"sequence split at 50 ms", {{0ms, "\x1B"}, {50ms, "[D"}}, {k(keys::left)}},
    {"sequence split at 200 ms", {{0ms, "\x1B"}, {200ms, "[D"}}, {k(keys::left)}},
    {"split in its parameters at 200 ms", {{0ms, "\x1B[1;"}, {200ms, "5D"}}, {k(keys::ctrl_left)}},
    {"SS3 split at 200 ms", {{0ms, "\x1B"}, {200ms, "O"}, {200ms, "P"}}, {s(59)}},
    {"every byte 200 ms after the one before", one_by_one("\x1B[1;5D", 200ms), {k(keys::ctrl_left)}},
    {"a sequence that stops coming is dropped", {{0ms, "\x1B[1;"}, {400ms, "x"}}, {c('x')}},
    {"ESC [ that stops coming is dropped", {{0ms, "\x1B["}, {400ms, "x"}}, {c('x')}},
    {"Alt+key split within the Alt window", {{0ms, "\x1B"}, {10ms, "x"}}, {s(45)}},
    {"Esc, and a key after the Alt window", {{0ms, "\x1B"}, {100ms, "x"}}, {k(keys::esc), c('x')}},
    {"Esc, and a sequence after the Alt window", {{0ms, "\x1B"}, {100ms, "\x1B[D"}}, {k(keys::esc), k(keys::left)}},
    {"Esc alone, a key after its time-out", {{0ms, "\x1B"}, {400ms, "x"}}, {k(keys::esc), c('x')}},
    {"UTF-8 character split at 200 ms", {{0ms, "\xC3"}, {200ms, "\xA4"}}, {c(0x84)}},
    {"X10 mouse report split", {{0ms, "\x1B[M"}, {50ms, " !"}, {50ms, "!x"}}, {c('x')}},
    {"over-long CSI in pieces",
     {{0ms, "\x1B[" + std::string(3000, '1')},
      {50ms, std::string(3000, '2')},
      {50ms, std::string(3000, '3') + "D"},
      {50ms, "x"}},
     {c('x')}},
    {"over-long string ended in the next piece",
     {{0ms, "\x1B_" + std::string(5000, 'a') + "\x1B"}, {50ms, "\\x"}},
     {c('x')}},
    {"answer in single bytes 100 ms apart", one_by_one("\x1B[?62;4c", 100ms), {}},
    {"key between two answers 300 ms apart",
     {{0ms, "\x1B_Gi=31;OK\x1B\\"}, {300ms, "7"}, {300ms, "\x1B[?62;4c"}},
     {c('7')}},
};

TEST(KeyDecoder, BytesSpreadOverTimeGiveTheirKeys) {
    for (const auto& t : timed_cases) {
        std::string bytes;
        // Joined for the message alone; the decoder gets the pieces one at a time.
        for (const auto& p : t.pieces) bytes += p.bytes;
        EXPECT_EQ(show(decode_timed(t.pieces)), show(t.keys)) << t.what << ": " << printable(bytes);
    }
}

TEST(KeyDecoder, AnswersToTheGraphicsQueriesAreKeptForTheBackend) {
    std::string answers;
    std::vector<Piece> pieces = one_by_one("\x1B_Gi=31;OK\x1B\\\x1B[6;20;10t", 50ms);
    // The key q lies between the answers and must come out as a key without getting into them. The
    // last sequence, ending in $y, gives no key and is not kept, so the expected text ends with
    // the one before it.
    pieces.push_back({2000ms, "q\x1B[?62;4c\x1B[?1;0$y"});
    EXPECT_EQ(show(decode_timed(pieces, &answers)), show({c('q')}));
    // Goes through printable so that a failure shows ESC as letters. The expected 30 bytes are
    // below its limit of 80, so nothing is cut off.
    EXPECT_EQ(printable(answers), printable("\x1B_Gi=31;OK\x1B\\\x1B[6;20;10t\x1B[?62;4c"));
}

TEST(KeyDecoder, EscWaitsForTheTimeoutAndNothingElseDoes) {
    KeyDecoder d;
    std::vector<KeyEvent> out;
    decode_bytes(d, "\x1B", start, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(decoder_waiting(d));
    // The deadline is the arrival of the last byte plus the time-out, so the caller knows how long
    // it may wait.
    EXPECT_EQ(decoder_deadline(d), start + std::chrono::milliseconds(escape_timeout_ms));
    decode_bytes(d, "[", start + 100ms, out);
    EXPECT_TRUE(out.empty());
    decode_bytes(d, "1;5", start + 200ms, out);
    EXPECT_TRUE(decoder_waiting(d));
    // The bytes that came since have moved the deadline on by 200 ms; measured from the ESC it
    // would still be the old one.
    EXPECT_EQ(decoder_deadline(d), start + 200ms + std::chrono::milliseconds(escape_timeout_ms));
    decode_bytes(d, "D", start + 300ms, out);
    EXPECT_EQ(show(out), show({k(keys::ctrl_left)}));
    EXPECT_FALSE(decoder_waiting(d));
    // With the sequence complete there is no deadline, and the caller may wait for the next key
    // without limit.
    EXPECT_EQ(decoder_deadline(d), std::nullopt);

    // decode_bytes appends, so the keys of the first half have to go before the next comparison.
    out.clear();
    decode_bytes(d, "ab\xC3", start + 400ms, out);  // the rest of ä still to come
    // The finished letters come out at once; the lead byte behind them does not hold them back.
    EXPECT_EQ(show(out), show({c('a'), c('b')}));
    EXPECT_TRUE(decoder_waiting(d));
    decode_bytes(d, "\xA4", start + 400ms, out);
    EXPECT_EQ(show(out), show({c('a'), c('b'), c(0x84)}));
    EXPECT_FALSE(decoder_waiting(d));
}

TEST(KeyDecoder, EscIsDecidedAtOnceWhenAKeyFollowsLate) {
    KeyDecoder d;
    std::vector<KeyEvent> out;
    decode_bytes(d, "\x1B", start, out);
    // After 50 ms the Alt window is over, so the 5 cannot belong to the ESC. Both keys come from
    // this one call, Esc first.
    decode_bytes(d, "5", start + 50ms, out);  // no time-out needed
    EXPECT_EQ(show(out), show({k(keys::esc), c('5')}));
    EXPECT_FALSE(decoder_waiting(d));
}

TEST(KeyDecoder, TimeoutWithNothingPendingGivesNothing) {
    KeyDecoder d;
    std::vector<KeyEvent> out;
    decode_timeout(d, out);
    EXPECT_TRUE(out.empty());
    decode_bytes(d, "\x1B", start, out);
    decode_timeout(d, out);
    // The time-out before it has already settled the Esc; a second one must not give it again.
    decode_timeout(d, out);
    EXPECT_EQ(show(out), show({k(keys::esc)}));
}

}  // namespace
}  // namespace zelbo
