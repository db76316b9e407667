/*
 * Runs the dialogue's console code on an in-memory screen, then reads rows back as text.
 */
#include "cli/offscreen_console.h"

#include <stdexcept>

#include "dialogue/colour_roles.h"
#include "text/cp437.h"

namespace zelbo {

std::optional<Key> OffscreenTerminal::read_key(int) { throw std::logic_error("the offscreen console has no keyboard"); }

// The console is built on the terminal, so the struct must keep declaring terminal first.
OffscreenConsole::OffscreenConsole(ClockReading clock) : terminal(clock), console(terminal) {
    set_colours(console, ColourRole::page);
    clear_screen(console);
}

std::string trimmed_row(const Console& c, int row) {
    std::string text;
    for (int col = 1; col <= TextScreen::cols; ++col) text += static_cast<char>(c.screen.at(row, col).ch);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // Trimmed before converting, while one byte is still one column.
    return cp437_to_utf8(text);
}

}  // namespace zelbo
