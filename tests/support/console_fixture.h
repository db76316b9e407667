// A console on the scripted terminal, and a way to read its rows as text.
#pragma once

#include <string>

#include "console/console.h"
#include "text/cp437.h"
#include "console/failure.h"
#include "scripted/scripted_terminal.h"

namespace zelbo::testing {

struct ConsoleFixture {
    explicit ConsoleFixture(std::string_view keys = "") : terminal(keys), console(terminal) {
        set_colours(console, 1, 7);
        clear_screen(console);
    }
    ScriptedTerminal terminal;
    Console console;

    // Row as UTF-8, trailing blanks dropped.
    std::string row(int r) const {
        std::string out;
        for (int col = 1; col <= TextScreen::cols; ++col)
            append_utf8(out, cp437_to_unicode[console.screen.at(r, col).ch]);
        return out.erase(out.find_last_not_of(' ') + 1);
    }
    // Columns from..to of a row, exactly.
    std::string cols(int r, int from, int to) const {
        std::string out;
        for (int col = from; col <= to; ++col) append_utf8(out, cp437_to_unicode[console.screen.at(r, col).ch]);
        return out;
    }
    void fill_rows() {
        for (int r = 1; r <= 24; ++r) {
            move_cursor(console, r, 1);
            show_text(console, "row " + std::to_string(r), LineEnd::no);
        }
    }
};

}  // namespace zelbo::testing
