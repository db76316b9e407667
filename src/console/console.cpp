// Screen output, the printer and file channels, and the keyboard.
#include "console/console.h"

#include <algorithm>

#include "console/failure.h"
#include "console/number_forms.h"

namespace zelbo {

namespace {

constexpr int last_col = TextScreen::cols;
constexpr int last_row = TextScreen::scroll_last_row;

// Row 1 is lost and the last scrolling row is filled with blanks in the current colours. Rows are
// copied from the top down, so each is read before it is overwritten.
void scroll_up(Console& c) {
    auto& s = c.screen;
    for (int row = 1; row < last_row; ++row)
        for (int col = 1; col <= last_col; ++col) s.at(row, col) = s.at(row + 1, col);
    const ScreenCell blank{' ', static_cast<std::uint8_t>(c.fg), static_cast<std::uint8_t>(c.bg)};
    for (int col = 1; col <= last_col; ++col) s.at(last_row, col) = blank;
}

// The screen has no Channel, so asking for one is a fatal failure; callers handle Target::screen
// before they come here.
Channel& channel_of(Console& c, Target t) {
    switch (t) {
        case Target::printer: return c.printer;
        case Target::file: return c.file;
        case Target::screen: break;
    }
    fatal_failure(Failure::illegal_function_call, "Ausgabekanal");
}

void channel_write(Console& c, Target t, std::string_view bytes) {
    Channel& ch = channel_of(c, t);
    if (!ch.sink) fatal_failure(Failure::bad_file_name_or_number, "Ausgabekanal");
    ch.sink->write(bytes);
    // The column advances by bytes, and only after the write has succeeded, as a failing sink
    // throws. Line ends belong in channel_line_end, which sets the column back to 1.
    ch.column += static_cast<int>(bytes.size());
}

void channel_line_end(Console& c, Target t) {
    Channel& ch = channel_of(c, t);
    if (!ch.sink) fatal_failure(Failure::bad_file_name_or_number, "Ausgabekanal");
    ch.sink->write("\r\n");
    ch.column = 1;
}

// On the screen this can be last_col + 1, when the last cell of a line has just been filled.
int current_column(Console& c, Target t) { return t == Target::screen ? c.cursor.col : channel_of(c, t).column; }

void line_end(Console& c, Target t) {
    if (t == Target::screen)
        new_line(c);
    else
        channel_line_end(c, t);
}

void write_raw(Console& c, Target t, std::string_view text) {
    if (t == Target::screen) {
        for (const char ch : text) write_char(c, static_cast<unsigned char>(ch));
    } else {
        channel_write(c, t, text);
    }
}

// A text (or a free-form number) that does not fit the rest of the line
// starts on the next line, unless the line is still empty.
void fit(Console& c, Target t, std::size_t length) {
    // At column last_col - 4 there is room for 5 characters, so a text of 6 moves to the next
    // line.
    const int col = current_column(c, t);
    const int room = last_col - col + 1;
    if (static_cast<long>(length) > room && col != 1) line_end(c, t);
}

}  // namespace

void write_char(Console& c, unsigned char ch) {
    // The wrap waits for the next character. A text that exactly fills a line thus leaves the
    // cursor behind the last column, and a line end after it moves down one row, not two.
    if (c.cursor.col > last_col) new_line(c);
    if (c.graphics)
        c.graphics->put_char(c.cursor.row, c.cursor.col, ch);
    else
        c.screen.at(c.cursor.row, c.cursor.col) =
            ScreenCell{ch, static_cast<std::uint8_t>(c.fg), static_cast<std::uint8_t>(c.bg)};
    ++c.cursor.col;
}

// While the plot is shown nothing scrolls: on the last row the cursor just returns to column 1,
// and later text goes to that same row.
void new_line(Console& c) {
    c.cursor.col = 1;
    if (c.cursor.row < last_row)
        ++c.cursor.row;
    else if (!c.graphics)
        scroll_up(c);
}

void clear_screen(Console& c) {
    const ScreenCell blank{' ', static_cast<std::uint8_t>(c.fg), static_cast<std::uint8_t>(c.bg)};
    for (int row = 1; row <= last_row; ++row)
        for (int col = 1; col <= last_col; ++col) c.screen.at(row, col) = blank;
    c.cursor = Cursor{1, 1};
}

void move_cursor(Console& c, int row, int col) {
    if (row < 1 || row > last_row || col < 1 || col > last_col)
        fatal_failure(Failure::illegal_function_call, "move_cursor");
    c.cursor = Cursor{row, col};
}

// The colours apply to cells written or blanked from now on; those already on the screen keep
// theirs.
void set_colours(Console& c, int fg, int bg) {
    if (fg < 0 || fg > 15 || bg < 0 || bg > 7) fatal_failure(Failure::illegal_function_call, "set_colours");
    c.fg = fg;
    c.bg = bg;
}

void show_text(Console& c, Target t, std::string_view text, LineEnd end) {
    fit(c, t, text.size());
    write_raw(c, t, text);
    if (end == LineEnd::yes) line_end(c, t);
}

// Columns beyond the line width wrap around, so last_col + 3 means column 3, and anything below 1
// means 1. If the cursor is already past the target, a new line is begun first; the gap is then
// filled with blanks, which overwrite what stood there on the screen.
void tab_to(Console& c, Target t, int column) {
    const int target = column <= 1 ? 1 : ((column - 1) % last_col) + 1;
    if (current_column(c, t) > target) line_end(c, t);
    const int blanks = target - current_column(c, t);
    if (blanks > 0) write_raw(c, t, std::string(static_cast<std::size_t>(blanks), ' '));
}

void show_number(Console& c, Target t, float x, LineEnd end) { show_text(c, t, free_number_text(x), end); }

void write_text(Console& c, Target t, std::string_view text, LineEnd end) {
    write_raw(c, t, text);
    if (end == LineEnd::yes) line_end(c, t);
}

void show_picture(Console& c, Target t, std::string_view picture, std::span<const float> values, LineEnd end) {
    write_text(c, t, picture_text(picture, values), end);
}

// Writing only changes the cells or the plot in memory; the terminal gets them here. While a plot
// is set, it is sent in place of the text screen.
void present(Console& c) {
    if (c.graphics)
        c.terminal.present_graphics(c.graphics->frame());
    else
        c.terminal.present(c.screen, c.cursor);
}

// Keys already waiting are handed out first, oldest first, without showing the screen again.
Key get_key(Console& c) {
    if (c.typeahead.empty()) {
        present(c);
        // A read that brings no key does not end the wait.
        for (;;) {
            if (const auto key = c.terminal.read_key(-1)) {
                c.typeahead.push_back(*key);
                break;
            }
        }
    }
    const Key key = c.typeahead.front();
    c.typeahead.pop_front();
    return key;
}

void drop_typeahead(Console& c) {
    // Shown before the keys are dropped, so that keys arriving meanwhile are dropped too.
    present(c);
    c.typeahead.clear();
    while (c.terminal.read_key(0)) {}
}

void beep(Console& c) { c.terminal.bell(); }

void pause_seconds(Console& c, int seconds) {
    // With a key already waiting there is no pause, and the screen is not shown either.
    if (!c.typeahead.empty() || seconds <= 0) return;
    present(c);
    // A key read during the pause is kept for the next get_key.
    if (const auto key = c.terminal.read_key(seconds * 1000)) c.typeahead.push_back(*key);
}

}  // namespace zelbo
