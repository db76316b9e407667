// The floor of the program's terminal work: a bare ncurses program, linked
// as the program is, that does only what any program showing ZELBO's start
// screen must do.
//   ncurses_floor banner   draws the banner (the same cells and colours) and
//                          waits for a key;
//   ncurses_floor keys     draws the banner, then after a key echoes digits
//                          typed in its blank row 2 from column 40
//                          (Backspace takes one back), until Enter.
// The benchmarks check in tmux that it shows the same screen as the program.
#include <curses.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

constexpr const char* block = "\u2588";

// Eight rows of 65 characters, shown in columns 2 to 66.
constexpr const char* logo_rows[8] = {
    "           ██████████ ██████████ ███▒       ████████▄  ▄████████▄",
    "                 ███▒ ███▒       ███▒       ███▒   ███ ███▒   ███",
    "                ███▒  ███▒       ███▒       ███▒   ███ ███▒   ███",
    "               ███▒   ████████▒  ███▒       ████████▀  ███▒   ███",
    "              ███▒    ███▒       ███▒       ███▒   ███ ███▒   ███",
    "             ███▒     ███▒       ███▒       ███▒   ███ ███▒   ███",
    "            ███▒      ███▒       ███▒       ███▒   ███ ███▒   ███",
    "           ██████████ ██████████ ██████████ ████████▀  ▀████████▀",
};

// Row `row` (from 1): blocks at columns 1 and 80, the text from `col`.
void framed(int row, int col, const char* text) {
    mvaddstr(row - 1, 0, block);
    if (text) mvaddstr(row - 1, col - 1, text);
    mvaddstr(row - 1, 79, block);
}

void draw_banner() {
    std::string edge;
    for (int i = 0; i < 80; ++i) edge += block;
    mvaddstr(0, 0, edge.c_str());
    for (int row = 2; row <= 7; ++row) framed(row, 2, nullptr);
    for (int i = 0; i < 8; ++i) {
        framed(8 + i, 2, nullptr);
        attron(COLOR_PAIR(2));
        mvaddstr(8 + i - 1, 1, logo_rows[i]);
        attrset(A_NORMAL);
    }
    framed(16, 2, nullptr);
    framed(17, 31, "BERECHNUNG   EINER");
    framed(18, 14, "H O H L L E I T E R  -  S C H L I T Z A N T E N N E");
    framed(19, 2, nullptr);
    framed(20, 3, "mit: Rundum- oder Halbrund/Sektor- Strahlungsdiagramm in der Azimutebene,");
    framed(21, 8, "lineare Horizontal-Polarisation, Bündelung in der Elevationsebene");
    framed(22, 2, nullptr);
    framed(23, 2, nullptr);
    std::string bottom;
    for (int i = 0; i < 68; ++i) bottom += block;
    bottom += "<Return>";
    for (int i = 0; i < 4; ++i) bottom += block;
    mvaddstr(23, 0, bottom.c_str());
    // Row 25 stays black, as on the classic screen.
    attron(COLOR_PAIR(3));
    bkgdset(COLOR_PAIR(3));
    move(24, 0);
    clrtoeol();
    bkgdset(COLOR_PAIR(0));
    attrset(A_NORMAL);
    move(23, 79);
}

}  // namespace

int main(int argc, char** argv) {
    const bool keys = argc > 1 && std::strcmp(argv[1], "keys") == 0;
    std::setlocale(LC_ALL, "");
    initscr();
    // Ended and resumed once before anything is shown, ncurses sends a whole
    // frame in one or two writes rather than a write per cursor movement.
    endwin();
    doupdate();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    // Pair 0 is the page (blue on light grey): its text needs no colour change.
    assume_default_colors(19, 248);
    init_pair(2, 124, 248);  // the title: red on light grey
    init_pair(3, 248, 16);   // below the page: light grey on black
    erase();
    draw_banner();
    refresh();
    getch();
    if (keys) {
        move(1, 39);
        refresh();
        for (int ch; (ch = getch()) != '\r' && ch != '\n' && ch != ERR;) {
            if (ch >= '0' && ch <= '9') {
                addch(static_cast<chtype>(ch));
            } else if (ch == 127 || ch == KEY_BACKSPACE) {
                int y = 0, x = 0;
                getyx(stdscr, y, x);
                if (x > 39) {
                    mvaddch(y, x - 1, ' ');
                    move(y, x - 1);
                }
            }
            refresh();
        }
    }
    endwin();
    return 0;
}
