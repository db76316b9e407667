// A console that no terminal shows, for running the dialogue's own writers
// (result lines, report, messages, plot) outside the dialogue: the screen
// stays in memory, there are no keys, and the clock is the one given.
#pragma once

#include <string>

#include "console/console.h"

namespace zelbo {

class OffscreenTerminal : public Terminal {
public:
    explicit OffscreenTerminal(ClockReading clock = {}) : clock_(clock) {}
    void present(const TextScreen&, Cursor) override {}
    void present_graphics(const GraphicsFrame&) override {}
    std::optional<Key> read_key(int timeout_ms) override;  // throws: nobody types here
    void bell() override {}
    ClockReading read_clock() override { return clock_; }
    void finish(const TextScreen&, Cursor) override {}

private:
    ClockReading clock_;
};

// The console on it, blue on light grey and cleared, as the result screen
// and the entry page stand.
struct OffscreenConsole {
    explicit OffscreenConsole(ClockReading clock = {});
    OffscreenTerminal terminal;
    Console console;
};

// A row of the screen in UTF-8, blanks at both ends dropped.
std::string trimmed_row(const Console& c, int row);

}  // namespace zelbo
