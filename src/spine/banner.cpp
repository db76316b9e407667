// The start screen: a frame of full blocks, ZELBO in red block letters, the
// program's purpose, and "<Return>" in the bottom edge.
#include <array>
#include <string>

#include "text/cp437.h"
#include "dialogue/colour_roles.h"
#include "spine/spine_screens.h"

namespace zelbo {

namespace {

// Eight rows of 65 characters, shown in columns 2 to 66; the letters stand in
// columns 13 to 66.
constexpr std::array<std::string_view, 8> logo_rows = {
    "           ██████████ ██████████ ███▒       ████████▄  ▄████████▄"_cp,
    "                 ███▒ ███▒       ███▒       ███▒   ███ ███▒   ███"_cp,
    "                ███▒  ███▒       ███▒       ███▒   ███ ███▒   ███"_cp,
    "               ███▒   ████████▒  ███▒       ████████▀  ███▒   ███"_cp,
    "              ███▒    ███▒       ███▒       ███▒   ███ ███▒   ███"_cp,
    "             ███▒     ███▒       ███▒       ███▒   ███ ███▒   ███"_cp,
    "            ███▒      ███▒       ███▒       ███▒   ███ ███▒   ███"_cp,
    "           ██████████ ██████████ ██████████ ████████▀  ▀████████▀"_cp,
};

constexpr std::string_view block = "█"_cp;

// "█", blanks up to `text_col`, the text, blanks, "█" in column 80.
void framed_row(Console& c, int text_col, std::string_view text) {
    show_text(c, block, LineEnd::no);
    if (!text.empty()) {
        tab_to(c, text_col);
        show_text(c, text, LineEnd::no);
    }
    tab_to(c, 80);
    show_text(c, block, LineEnd::no);
}

}  // namespace

Step show_banner(Console& c, AntennaDesign&) {
    std::string edge;
    for (int i = 0; i < 80; ++i) edge += block;
    show_text(c, edge, LineEnd::no);  // row 1
    for (int row = 2; row <= 7; ++row) framed_row(c, 2, {});
    for (const auto logo : logo_rows) {
        show_text(c, block, LineEnd::no);
        set_colours(c, ColourRole::title);
        show_text(c, logo, LineEnd::no);
        set_colours(c, ColourRole::page);
        tab_to(c, 80);
        show_text(c, block, LineEnd::no);
    }
    framed_row(c, 2, {});  // row 16
    framed_row(c, 31, "BERECHNUNG   EINER"_cp);
    framed_row(c, 14, "H O H L L E I T E R  -  S C H L I T Z A N T E N N E"_cp);
    framed_row(c, 2, {});  // row 19
    framed_row(c, 3, "mit: Rundum- oder Halbrund/Sektor- Strahlungsdiagramm in der Azimutebene,"_cp);
    framed_row(c, 8, "lineare Horizontal-Polarisation, Bündelung in der Elevationsebene"_cp);
    framed_row(c, 43, {});  // rows 22 and 23 carry no text
    framed_row(c, 43, {});
    std::string bottom;
    for (int i = 0; i < 68; ++i) bottom += block;
    bottom += "<Return>";
    for (int i = 0; i < 4; ++i) bottom += block;
    show_text(c, bottom, LineEnd::no);  // row 24, no line end: nothing scrolls
    get_key(c);
    return Step::entry;
}

}  // namespace zelbo
