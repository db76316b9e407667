#include "console/line_editor.h"

#include <cctype>

#include "text/cp437.h"
#include "console/failure.h"

namespace zelbo {

namespace {

bool is_word_char(unsigned char ch) { return std::isalnum(ch) != 0 && ch < 0x80; }

void erase_at(LineEditor& e, std::size_t at) {
    if (at < e.entry.size()) e.entry.erase(at, 1);
}

EditResult put_char(LineEditor& e, unsigned char ch) {
    if (!e.insert && e.pos < e.entry.size()) {
        e.entry[e.pos++] = static_cast<char>(ch);
        return EditResult::go_on;
    }
    if (e.entry.size() >= LineEditor::max_length) return EditResult::refused;
    e.entry.insert(e.pos++, 1, static_cast<char>(ch));
    return EditResult::go_on;
}

EditResult apply_special_key(LineEditor& e, Key key) {
    const std::size_t len = e.entry.size();
    if (key == keys::left) {
        if (e.pos > 0) --e.pos;
    } else if (key == keys::right) {
        if (e.pos < len) {
            ++e.pos;
        } else {
            // Right at the end of the entry adds a blank.
            if (len >= LineEditor::max_length) return EditResult::refused;
            e.entry += ' ';
            ++e.pos;
        }
    } else if (key == keys::ctrl_left) {
        std::size_t p = e.pos;
        while (p > 0 && !is_word_char(static_cast<unsigned char>(e.entry[p - 1]))) --p;
        while (p > 0 && is_word_char(static_cast<unsigned char>(e.entry[p - 1]))) --p;
        e.pos = p;
    } else if (key == keys::ctrl_right) {
        std::size_t p = e.pos;
        while (p < len && is_word_char(static_cast<unsigned char>(e.entry[p]))) ++p;
        while (p < len && !is_word_char(static_cast<unsigned char>(e.entry[p]))) ++p;
        e.pos = p;
    } else if (key == keys::home) {
        e.pos = 0;
    } else if (key == keys::end) {
        e.pos = len;
    } else if (key == keys::del) {
        erase_at(e, e.pos);
        return EditResult::go_on;  // Del keeps the insert mode
    } else if (key == keys::ctrl_end) {
        e.entry.erase(e.pos);
    } else if (key == keys::ins) {
        e.insert = !e.insert;
        return EditResult::go_on;
    } else if (key == keys::up || key == keys::down) {
        return EditResult::refused;
    } else {
        return EditResult::go_on;  // other special keys do nothing here
    }
    e.insert = false;
    return EditResult::go_on;
}

}  // namespace

EditResult edit_line(LineEditor& e, Key key) {
    if (key.special()) return apply_special_key(e, key);
    switch (key.ch) {
        case 13: e.insert = false; return EditResult::done;
        case 3: return EditResult::interrupted;
        case 27:
            e.entry.clear();
            e.pos = 0;
            e.insert = false;
            return EditResult::go_on;
        case 8:
            // Removes the character left of the position; at the start the one under it.
            if (e.pos > 0) {
                erase_at(e, --e.pos);
            } else {
                erase_at(e, 0);
            }
            return EditResult::go_on;
        case 9: {
            // Blanks up to the next entry position that is a multiple of 8.
            const std::size_t next = (e.pos / 8 + 1) * 8;
            while (e.pos < next) {
                if (e.entry.size() >= LineEditor::max_length) return EditResult::refused;
                e.entry.insert(e.pos++, 1, ' ');
            }
            return EditResult::go_on;
        }
        default:
            if (key.ch < 32) return EditResult::go_on;  // other control keys do nothing
            return put_char(e, key.ch);
    }
}

namespace {

// Where the entry starts on the screen; moves up when the screen scrolls.
struct EntryPlace {
    int row;
    int col;
};

Cursor cell_of(const EntryPlace& place, std::size_t offset) {
    const long linear = (place.col - 1) + static_cast<long>(offset);
    return Cursor{place.row + static_cast<int>(linear / TextScreen::cols),
                  static_cast<int>(linear % TextScreen::cols) + 1};
}

// Scrolls the screen until the cell of offset lies on it.
void make_room(Console& c, EntryPlace& place, std::size_t offset) {
    while (cell_of(place, offset).row > TextScreen::scroll_last_row) {
        c.cursor = Cursor{TextScreen::scroll_last_row, 1};
        new_line(c);
        --place.row;
    }
}

void put_cell(Console& c, const EntryPlace& place, std::size_t offset, unsigned char ch) {
    const Cursor cell = cell_of(place, offset);
    if (cell.row < 1) return;  // scrolled off the top
    c.cursor = cell;
    write_char(c, ch);
}

// Shows the entry after a key: the cells that changed, the cells a longer
// entry now covers, and blanks where a shorter entry left characters.
void redraw(Console& c, EntryPlace& place, const LineEditor& e, const std::string& before) {
    const std::size_t len = e.entry.size();
    if (len > 0) make_room(c, place, len - 1);
    for (std::size_t i = 0; i < std::max(len, before.size()); ++i) {
        const unsigned char now = i < len ? static_cast<unsigned char>(e.entry[i]) : ' ';
        if (i >= before.size() || now != static_cast<unsigned char>(before[i])) put_cell(c, place, i, now);
    }
    make_room(c, place, e.pos);
    c.cursor = cell_of(place, e.pos);
}

}  // namespace

std::string read_line(Console& c) {
    if (c.cursor.col > TextScreen::cols) new_line(c);
    EntryPlace place{c.cursor.row, c.cursor.col};
    LineEditor e;
    for (;;) {
        const Key key = get_key(c);
        const std::string before = e.entry;
        switch (edit_line(e, key)) {
            case EditResult::refused: beep(c); break;
            case EditResult::interrupted: {
                c.typeahead.clear();
                c.cursor = cell_of(place, e.entry.size());
                show_text(c, "*Unterbrochen*"_cp, LineEnd::yes);
                present(c);
                throw ProgramEnd{0};
            }
            case EditResult::done:
                c.cursor = cell_of(place, e.pos);
                new_line(c);
                return e.entry;
            case EditResult::go_on: break;
        }
        redraw(c, place, e, before);
    }
}

}  // namespace zelbo
