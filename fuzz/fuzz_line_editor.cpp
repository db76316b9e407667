// Any keys at a line prompt: the editor keeps its entry within 255
// characters and its position within the entry; the line read from the
// screen is the entry the keys made; the screen shows exactly the entry
// where it was typed (scrolled as far as the entry needed) and nothing
// else changed; the cursor never leaves rows 1 to 24.
//
// Input: the first two bytes are the row and column where the entry starts;
// every further byte is a key: 0xF0-0xFF the special keys of the table
// below, 0x00 followed by a byte that byte as a character key, any other
// byte itself as a character key (control codes too: Enter, Ctrl+C, Tab,
// Backspace, Esc).  An Enter ends the keys.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/failure.h"
#include "console/line_editor.h"
#include "scripted/scripted_terminal.h"

namespace {

using namespace zelbo;

constexpr Key special_keys[16] = {keys::left,      keys::right,      keys::up,       keys::down,
                                  keys::home,      keys::end,        keys::ins,      keys::del,
                                  keys::ctrl_left, keys::ctrl_right, keys::ctrl_end, keys::f1,
                                  keys::page_up,   keys::esc,        keys::tab,      keys::backspace};

std::vector<Key> keys_of(const std::uint8_t* data, std::size_t size) {
    std::vector<Key> out;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b >= 0xF0)
            out.push_back(special_keys[b - 0xF0]);
        else if (b == 0x00 && i + 1 < size)
            out.push_back(char_key(data[++i]));
        else
            out.push_back(char_key(b));
    }
    out.push_back(keys::enter);
    return out;
}

struct Place {
    int row;
    int col;
};

Place cell_of(Place start, std::size_t offset) {
    const long linear = (start.col - 1) + static_cast<long>(offset);
    return {start.row + static_cast<int>(linear / TextScreen::cols), static_cast<int>(linear % TextScreen::cols) + 1};
}

// What the editor alone makes of the keys, and how far out on the screen the
// entry reached before its last key.
struct Model {
    LineEditor editor;
    EditResult end = EditResult::go_on;
    std::size_t widest = 0;    // the longest the entry ever was
    std::size_t farthest = 0;  // the farthest offset shown (entry or cursor)
};

Model run_model(const std::vector<Key>& keys) {
    Model m;
    for (const Key key : keys) {
        const EditResult r = edit_line(m.editor, key);
        const LineEditor& e = m.editor;
        if (e.entry.size() > LineEditor::max_length || e.pos > e.entry.size()) std::abort();
        if (r == EditResult::done || r == EditResult::interrupted) {
            m.end = r;
            return m;
        }
        m.widest = std::max(m.widest, e.entry.size());
        m.farthest = std::max({m.farthest, e.pos, e.entry.empty() ? 0 : e.entry.size() - 1});
    }
    std::abort();  // the keys end with Enter
}

void scroll(TextScreen& s, ScreenCell blank) {
    for (int row = 1; row < TextScreen::scroll_last_row; ++row)
        for (int col = 1; col <= TextScreen::cols; ++col) s.at(row, col) = s.at(row + 1, col);
    for (int col = 1; col <= TextScreen::cols; ++col) s.at(TextScreen::scroll_last_row, col) = blank;
}

bool screen_has(const TextScreen& s, std::string_view text) {
    std::string all;
    for (const ScreenCell& cell : s.cells) all += static_cast<char>(cell.ch);
    return all.find(text) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Place start{1 + data[0] % TextScreen::scroll_last_row, 1 + data[1] % TextScreen::cols};
    const std::vector<Key> keys = keys_of(data + 2, size - 2);
    const Model model = run_model(keys);

    std::vector<ScriptItem> script;
    for (const Key key : keys) script.push_back({ScriptItem::Kind::key, key, 0});
    ScriptedTerminal terminal(std::move(script));
    terminal.before_key = [](const ScriptedTerminal& t) {
        const Cursor c = t.shown_cursor();
        if (c.row < 1 || c.row > TextScreen::scroll_last_row || c.col < 1 || c.col > TextScreen::cols) std::abort();
    };
    Console console(terminal);
    set_colours(console, 1, 7);
    // A screen full of other text, so that any cell written by mistake shows.
    for (int row = 1; row <= TextScreen::rows; ++row)
        for (int col = 1; col <= TextScreen::cols; ++col)
            console.screen.at(row, col) = ScreenCell{static_cast<unsigned char>('a' + (row * 7 + col) % 26), 2, 7};
    const TextScreen before = console.screen;
    console.cursor = Cursor{start.row, start.col};

    std::string line;
    try {
        line = read_line(console);
    } catch (const ProgramEnd& end) {
        if (model.end != EditResult::interrupted || end.status != 0) std::abort();
        if (!screen_has(console.screen, "*Unterbrochen*")) std::abort();
        return 0;
    }
    if (model.end != EditResult::done || line != model.editor.entry) std::abort();
    if (console.cursor.col != 1 || console.cursor.row < 1 || console.cursor.row > TextScreen::scroll_last_row)
        std::abort();

    // The screen expected: the text before, scrolled as often as the entry
    // needed (and once more when Enter left the last row), with the entry
    // and blanks where it was once longer.
    const int last_row_needed = cell_of(start, model.farthest).row;
    int scrolls = std::max(0, last_row_needed - TextScreen::scroll_last_row);
    Place place{start.row - scrolls, start.col};
    if (cell_of(place, model.editor.pos).row == TextScreen::scroll_last_row) {
        ++scrolls;
        --place.row;
    }
    TextScreen expected = before;
    for (int i = 0; i < scrolls; ++i) scroll(expected, ScreenCell{' ', 1, 7});
    for (std::size_t i = 0; i < model.widest; ++i) {
        const Place cell = cell_of(place, i);
        if (cell.row < 1) continue;
        const unsigned char ch = i < line.size() ? static_cast<unsigned char>(line[i]) : ' ';
        expected.at(cell.row, cell.col) = ScreenCell{ch, 1, 7};
    }
    if (!(expected == console.screen)) std::abort();
    if (console.cursor.row != std::min(cell_of(place, model.editor.pos).row + 1, TextScreen::scroll_last_row))
        std::abort();
    return 0;
}
