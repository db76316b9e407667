// Drawing on the real terminal: the text screen (only what changed), the
// too-small notice, and the plot.
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "text/cp437.h"
#include "terminal/image_scale.h"
#include "terminal/terminal_graphics.h"
#include "terminal/terminal_ncurses_notice.h"
#include "terminal/terminal_ncurses_palette.h"
#include "terminal/terminal_ncurses_state.h"

#include <curses.h>

namespace zelbo {

namespace {

constexpr int notice_fg = 4;       // red
constexpr int notice_bg = 7;       // on light grey
constexpr int normal_text_fg = 1;  // blue
constexpr int normal_text_bg = 7;  // on light grey
constexpr int outside_fg = 7;
constexpr int outside_bg = 0;

int curses_colour_of(int text_colour, int terminal_colours, bool& bold) {
    if (terminal_colours >= 256) {
        bold = false;
        return classic_text_xterm256[static_cast<std::size_t>(text_colour)];
    }
    const BasicColour b = basic_colour(text_colour, terminal_colours);
    bold = b.bold;
    return b.colour;
}

int curses_colour_of_rgb(std::uint32_t rgb, int terminal_colours, bool& bold) {
    if (terminal_colours >= 256) {
        bold = false;
        return nearest_xterm256(rgb);
    }
    const BasicColour b = nearest_basic(rgb, terminal_colours);
    bold = b.bold;
    return b.colour;
}

void put_char(int row0, int col0, char32_t ch, attr_t attrs, int pair) {
    const wchar_t text[2] = {static_cast<wchar_t>(ch == 0 ? U' ' : ch), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attrs, 0, &pair);
    // The bottom right cell of the terminal reports an error (the cursor
    // cannot move on); the character is placed all the same.
    mvwadd_wch(stdscr, row0, col0, &cell);
}

// The pair of a text colour combination, made when it is first drawn (a
// page uses a handful of the 128).
int text_pair(NcursesState& s, std::size_t combo) {
    int& pair = s.text_pairs[combo];
    if (pair < 0) {
        const int fg = static_cast<int>(combo / 8), bg = static_cast<int>(combo % 8);
        pair = std::max(0, alloc_pair(s.text_colour_numbers[static_cast<std::size_t>(fg)],
                                      s.text_colour_numbers[static_cast<std::size_t>(bg)]));
    }
    return pair;
}

void put_cell(NcursesState& s, int row, int col, const ScreenCell& cell) {
    const std::size_t combo = static_cast<std::size_t>((cell.fg & 15) * 8 + (cell.bg & 7));
    put_char(row - 1, col - 1, cp437_to_unicode[cell.ch], s.text_attrs[combo], text_pair(s, combo));
}

// A whole row of the page in one call (a page drawn from scratch is 25 of
// them, not 2000 single cells).
void put_row(NcursesState& s, const TextScreen& screen, int row) {
    std::array<cchar_t, TextScreen::cols> cells{};
    for (int col = 1; col <= TextScreen::cols; ++col) {
        const ScreenCell& cell = screen.at(row, col);
        const std::size_t combo = static_cast<std::size_t>((cell.fg & 15) * 8 + (cell.bg & 7));
        const char32_t ch = cp437_to_unicode[cell.ch];
        const wchar_t text[2] = {static_cast<wchar_t>(ch == 0 ? U' ' : ch), L'\0'};
        int pair = text_pair(s, combo);
        setcchar(&cells[static_cast<std::size_t>(col - 1)], text, s.text_attrs[combo], 0, &pair);
    }
    mvwadd_wchnstr(stdscr, row - 1, 0, cells.data(), TextScreen::cols);
}

bool same_row(const TextScreen& a, const TextScreen& b, int row) {
    const auto start = a.cells.begin() + (row - 1) * TextScreen::cols;
    return std::equal(start, start + TextScreen::cols, b.cells.begin() + (row - 1) * TextScreen::cols);
}

void show_update() {
    wnoutrefresh(stdscr);
    doupdate();
}

// Forgets what ncurses believes the terminal shows, so that the next update
// clears it and draws everything.
void forget_physical(NcursesState& s) {
    if (s.physical_unknown) {
        clearok(curscr, TRUE);
        s.physical_unknown = false;
    }
}

// Beside and below the page the terminal shows light grey on black.  (Not
// as the window's background: a character of pair 0 would take it on.)
void draw_outside(NcursesState& s) {
    const std::size_t outside = outside_fg * 8 + outside_bg;
    const int pair = text_pair(s, outside);
    for (int row = 0; row < LINES; ++row)
        for (int col = row < TextScreen::rows ? TextScreen::cols : 0; col < COLS; ++col)
            put_char(row, col, U' ', s.text_attrs[outside], pair);
}

void draw_text(NcursesState& s) {
    if (s.showing != Showing::text) {
        werase(stdscr);
        for (int row = 1; row <= TextScreen::rows; ++row) put_row(s, s.wanted, row);
        draw_outside(s);
    } else {
        for (int row = 1; row <= TextScreen::rows; ++row) {
            if (same_row(s.wanted, s.shown, row)) continue;
            for (int col = 1; col <= TextScreen::cols; ++col)
                if (!(s.wanted.at(row, col) == s.shown.at(row, col))) put_cell(s, row, col, s.wanted.at(row, col));
        }
    }
    s.shown = s.wanted;
    s.showing = Showing::text;
    // Column 81 (behind the last column) shows in column 80.
    wmove(stdscr, std::clamp(s.wanted_cursor.row, 1, TextScreen::rows) - 1,
          std::clamp(s.wanted_cursor.col, 1, TextScreen::cols) - 1);
    curs_set(1);
    forget_physical(s);
    show_update();
}

void draw_notice(NcursesState& s) {
    const std::size_t combo = notice_fg * 8 + notice_bg;
    const int pair = text_pair(s, combo);
    const attr_t attrs = s.text_attrs[combo];
    for (int row = 0; row < LINES; ++row)
        for (int col = 0; col < COLS; ++col) put_char(row, col, U' ', attrs, pair);
    const std::vector<std::string> lines = size_notice_lines(COLS, LINES);
    const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int length = static_cast<int>(lines[i].size());
        const int left = std::max(0, (COLS - length) / 2);
        for (int k = 0; k < length && left + k < COLS; ++k)
            put_char(top + static_cast<int>(i), left + k,
                     cp437_to_unicode[static_cast<unsigned char>(lines[i][static_cast<std::size_t>(k)])], attrs, pair);
    }
    curs_set(0);
    s.showing = Showing::notice;
    forget_physical(s);
    show_update();
}

// The 16 attributes of the frame have 16 colours (attribute 0 shows one of
// the 64 palette colours): each is matched to the terminal's colours once,
// and each pair of them is made once, not for every cell.
struct CellColours {
    std::array<int, 16> colour{};
    std::array<bool, 16> bold{};
    std::array<int, 16 * 16> pair{};  // -1: not made yet
};

CellColours cell_colours(const GraphicsFrame& frame, int terminal_colours) {
    CellColours c;
    for (int a = 0; a < 16; ++a) {
        bool bold = false;
        c.colour[static_cast<std::size_t>(a)] = curses_colour_of_rgb(attribute_rgb(frame, a), terminal_colours, bold);
        c.bold[static_cast<std::size_t>(a)] = bold;
    }
    c.pair.fill(-1);
    return c;
}

int cell_pair(CellColours& c, int fg, int bg, int terminal_colours) {
    if (terminal_colours <= 0) return 0;
    int& pair = c.pair[static_cast<std::size_t>(fg * 16 + bg)];
    if (pair < 0) {
        const int f = c.colour[static_cast<std::size_t>(fg)], b = c.colour[static_cast<std::size_t>(bg)];
        pair = std::max(0, alloc_pair(f, b));
    }
    return pair;
}

void draw_graphics_as_text(NcursesState& s) {
    const UnicodeScreen cells = render_text_cells(*s.wanted_frame);
    CellColours colours = cell_colours(*s.wanted_frame, s.terminal_colours);
    werase(stdscr);
    for (int row = 0; row < TextScreen::rows; ++row) {
        for (int col = 0; col < TextScreen::cols; ++col) {
            const UnicodeCell& cell = cells[static_cast<std::size_t>(row * TextScreen::cols + col)];
            const int fg = cell.fg & 15, bg = cell.bg & 15;
            const int pair = cell_pair(colours, fg, bg, s.terminal_colours);
            put_char(row, col, cell.ch, colours.bold[static_cast<std::size_t>(fg)] ? A_BOLD : A_NORMAL, pair);
        }
    }
    curs_set(0);
    forget_physical(s);
    show_update();
}

void draw_graphics_as_image(NcursesState& s) {
    werase(stdscr);
    curs_set(0);
    forget_physical(s);
    show_update();
    const GraphicsChoice& g = s.graphics;
    const std::string image = g.mode == GraphicsMode::kitty
                                  ? kitty_image_sequence(*s.wanted_frame, g.cell_width_px, g.cell_height_px)
                                  : sixel_image_sequence(*s.wanted_frame, g.cell_width_px, g.cell_height_px);
    write_all(s.out_fd, "\x1b[H" + image);
    s.physical_unknown = true;
    s.image_placed = g.mode == GraphicsMode::kitty;
}

void draw_graphics(NcursesState& s) {
    remove_image(s);
    if (s.graphics.mode == GraphicsMode::text)
        draw_graphics_as_text(s);
    else
        draw_graphics_as_image(s);
    s.showing = Showing::graphics;
}

}  // namespace

void setup_colours(NcursesState& s) {
    if (!has_colors() || start_color() == ERR) return;
    s.terminal_colours = COLORS;
    // Each of the 16 text colours matched to the terminal's once; the pairs
    // are made as they are first drawn.
    std::array<bool, 16> bold{};
    for (int t = 0; t < 16; ++t) {
        bool b = false;
        s.text_colour_numbers[static_cast<std::size_t>(t)] = curses_colour_of(t, s.terminal_colours, b);
        bold[static_cast<std::size_t>(t)] = b;
    }
    // Pair 0, which ncurses returns to after every update, is the program's
    // ordinary text (blue on light grey), so that echoing a character of it
    // costs no colour changes.
    assume_default_colors(s.text_colour_numbers[normal_text_fg], s.text_colour_numbers[normal_text_bg]);
    for (std::size_t combo = 0; combo < s.text_pairs.size(); ++combo) {
        s.text_pairs[combo] = combo == normal_text_fg * 8 + normal_text_bg ? 0 : -1;
        s.text_attrs[combo] = bold[combo / 8] ? A_BOLD : A_NORMAL;
    }
}

bool window_too_small() { return LINES < TextScreen::rows || COLS < TextScreen::cols; }

void remove_image(NcursesState& s) {
    if (!s.image_placed) return;
    write_all(s.out_fd, "\x1b_Ga=d\x1b\\");
    s.image_placed = false;
}

void refresh_display(NcursesState& s) {
    if (window_too_small()) {
        remove_image(s);
        draw_notice(s);
    } else if (s.wants_graphics) {
        draw_graphics(s);
    } else {
        remove_image(s);
        draw_text(s);
    }
}

void handle_resize(NcursesState& s) {
    winsize ws{};
    if (::ioctl(s.out_fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
    resize_term(ws.ws_row, ws.ws_col);
    read_window_cell_size(s);
    update_graphics_choice(s);
    // Whatever was shown may be cut or moved: everything again.
    s.showing = Showing::nothing;
    s.physical_unknown = true;
    refresh_display(s);
}

}  // namespace zelbo
