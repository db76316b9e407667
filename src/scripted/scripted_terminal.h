// A terminal for tests: the keys are given up front, time is virtual, beeps
// are counted, and the screen can be dumped as text to compare with a golden
// file.  When the keys are used up, read_key throws ScriptEnded so a test can
// stop the program wherever it waits and read the screen (a read_key(0),
// which only looks whether a key waits, then finds none).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure.h"
#include "console/terminal.h"

namespace zelbo {

struct ScriptEnded : Unwinding {};

struct ScriptItem {
    enum class Kind { key, wait };
    Kind kind = Kind::key;
    Key key;
    int wait_ms = 0;  // for Kind::wait: no key comes for this long
};

// The key script language: every character is a key (UTF-8 in the script,
// typed as its CP437 code); line breaks in the script are ignored; names in
// angle brackets are special keys: <Enter> <Esc> <Tab> <BS> <Left> <Right>
// <Up> <Down> <Home> <End> <Ins> <Del> <PgUp> <PgDn> <C-Left> <C-Right>
// <C-End> <C-c> <F1>..<F12> <lt> (a "<"), and <wait N> lets N milliseconds
// pass without a key.  Throws std::invalid_argument on an unknown name.
std::vector<ScriptItem> parse_key_script(std::string_view script);

class ScriptedTerminal : public Terminal {
public:
    explicit ScriptedTerminal(std::vector<ScriptItem> script, ClockReading start = default_start());
    explicit ScriptedTerminal(std::string_view script, ClockReading start = default_start())
        : ScriptedTerminal(parse_key_script(script), start) {}

    static ClockReading default_start() { return ClockReading{2026, 12, 24, 10, 30, 0, 0}; }

    void present(const TextScreen& screen, Cursor cursor) override;
    void present_graphics(const GraphicsFrame& frame) override;
    std::optional<Key> read_key(int timeout_ms) override;
    void bell() override { ++beeps_; }
    ClockReading read_clock() override;
    void finish(const TextScreen& last, Cursor cursor) override;

    // Adds keys at the end of the script (for tests that go on step by step).
    void add_keys(std::string_view script);

    // Called before each key is handed to the program, with what the
    // terminal shows at that moment.
    std::function<void(const ScriptedTerminal&)> before_key;
    // Screens shown and beeps since the last key was read.
    int presents_since_key() const { return presents_since_key_; }

    int beeps() const { return beeps_; }
    long elapsed_ms() const { return elapsed_ms_; }
    std::size_t keys_left() const { return script_.size() - next_; }
    int graphics_shown() const { return graphics_shown_; }
    const GraphicsFrame* last_graphics() const { return graphics_shown_ ? &last_graphics_ : nullptr; }
    bool finished() const { return finished_; }
    // What the terminal showed last: the screen at the last wait, or at the end.
    const TextScreen& shown_screen() const { return shown_screen_; }
    Cursor shown_cursor() const { return shown_cursor_; }

private:
    std::vector<ScriptItem> script_;
    std::size_t next_ = 0;
    int pending_wait_ms_ = -1;  // what is left of the wait item at next_
    ClockReading start_;
    long elapsed_ms_ = 0;
    int beeps_ = 0;
    int graphics_shown_ = 0;
    GraphicsFrame last_graphics_;
    bool finished_ = false;
    int presents_since_key_ = 0;
    TextScreen shown_screen_;
    Cursor shown_cursor_;
};

// The screen as text: the 25 rows in UTF-8 (trailing blanks kept, each row
// closed by "|"), then the colours of every cell as one character each:
// the foreground as a hex digit 0-f when the background is 7 (light grey),
// else the background as a letter A-H (0-7).  Last the cursor.  Golden
// screen files hold exactly this text.
std::string dump_screen(const TextScreen& screen, Cursor cursor);

}  // namespace zelbo
