// The console: the one place through which the screens reach the text
// screen, the keyboard, the printer and file channel 1.
#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "console/byte_sink.h"
#include "console/keys.h"
#include "console/settings.h"
#include "console/terminal.h"
#include "console/text_screen.h"

namespace zelbo {

enum class Target { screen, printer, file };
enum class LineEnd : bool { no = false, yes = true };

// The printer or file channel 1: its own current column and its bytes' way out.
struct Channel {
    int column = 1;
    std::unique_ptr<ByteSink> sink;  // null while the channel is closed
};

// Receives the characters written while the plot is on the screen.
class GraphicsText {
public:
    virtual ~GraphicsText() = default;
    virtual void put_char(int row, int col, unsigned char ch) = 0;
    virtual const GraphicsFrame& frame() const = 0;
};

struct Console {
    explicit Console(Terminal& t, Settings s = {}) : terminal(t), settings(std::move(s)) {}

    Terminal& terminal;
    Settings settings;
    TextScreen screen;
    Cursor cursor;
    int fg = 7;
    int bg = 0;
    std::deque<Key> typeahead;  // keys read from the terminal and not yet taken
    Channel printer;
    Channel file;
    GraphicsText* graphics = nullptr;  // set while the plot is shown
};

// Screen primitives.
void write_char(Console& c, unsigned char ch);
void new_line(Console& c);

void clear_screen(Console& c);
void move_cursor(Console& c, int row, int col);
void set_colours(Console& c, int fg, int bg);

void show_text(Console& c, Target t, std::string_view text, LineEnd end);
// The text from the cursor as it stands, without moving a text that does not
// fit the rest of the line to the next one (as a filled picture is written).
void write_text(Console& c, Target t, std::string_view text, LineEnd end);
void tab_to(Console& c, Target t, int column);
void show_number(Console& c, Target t, float x, LineEnd end);
void show_picture(Console& c, Target t, std::string_view picture, std::span<const float> values, LineEnd end);
inline void show_picture(Console& c, Target t, std::string_view picture, std::initializer_list<float> values,
                         LineEnd end) {
    show_picture(c, t, picture, std::span<const float>(values.begin(), values.size()), end);
}

// Screen-only shorthands.
inline void show_text(Console& c, std::string_view text, LineEnd end) { show_text(c, Target::screen, text, end); }
inline void show_picture(Console& c, std::string_view picture, std::initializer_list<float> values, LineEnd end) {
    show_picture(c, Target::screen, picture, values, end);
}
inline void show_number(Console& c, float x, LineEnd end) { show_number(c, Target::screen, x, end); }
inline void tab_to(Console& c, int column) { tab_to(c, Target::screen, column); }

// Keyboard.
Key get_key(Console& c);
// Shows the screen and forgets every key typed before this moment, those
// waiting here and those the terminal holds, so that the next get_key takes
// a key pressed after what the screen now shows.
void drop_typeahead(Console& c);
void beep(Console& c);
void pause_seconds(Console& c, int seconds);

// Line entry.
float ask_number(Console& c, std::string_view prompt);
std::string ask_text(Console& c, std::string_view prompt);

// Shows the screen (or the plot) on the terminal; done before every wait.
void present(Console& c);

}  // namespace zelbo
