// The narrow interface between the console and whatever shows the screen and
// reads the keyboard: the real terminal, or a script in the tests.
#pragma once

#include <optional>

#include "console/graphics_frame.h"
#include "console/keys.h"
#include "console/text_screen.h"

namespace zelbo {

struct ClockReading {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Terminal {
public:
    virtual ~Terminal() = default;

    // Shows the text screen and the cursor; sends only what changed.
    virtual void present(const TextScreen& screen, Cursor cursor) = 0;
    // Shows the plot image in place of the text screen.
    virtual void present_graphics(const GraphicsFrame& frame) = 0;
    // The next key, waiting at most timeout_ms (negative: without limit).
    // nullopt when none came in time.
    virtual std::optional<Key> read_key(int timeout_ms) = 0;
    virtual void bell() = 0;
    virtual ClockReading read_clock() = 0;
    // Called once when the program ends, with what the screen shows then, so
    // the farewell or failure text can stay readable after the program.
    virtual void finish(const TextScreen& last, Cursor cursor) = 0;
};

}  // namespace zelbo
