// The change menu: which group of parameters to change, or back to the
// output menu.
#include <array>
#include <string_view>

#include "text/cp437.h"
#include "dialogue/colour_roles.h"
#include "dialogue/messages.h"
#include "entry/entry_screens.h"

namespace zelbo {

namespace {

// The digits shown here, the key string in show_change_menu and its cases must agree.
constexpr std::array<std::string_view, 7> menu_lines = {
    " Total neue Antenne ........................ (1)"_cp, " Rundstrahler oder Sektor/Halbrundstrahler.. (2)"_cp,
    " Anzahl der Schlitze ....................... (3)"_cp, " Hohlleiterabmessungen ..................... (4)"_cp,
    " Frequenz .................................. (5)"_cp, " Abdeckfolie ............................... (6)"_cp,
    " Exit ...................................... (0)"_cp,
};

}  // namespace

// Only picks the next step; the design stays untouched, hence the unnamed parameter. Changes are
// made by the screen whose step is returned.
Step show_change_menu(Console& c, AntennaDesign&) {
    set_colours(c, ColourRole::page);
    clear_screen(c);
    set_colours(c, ColourRole::title);
    show_text(c, " Was soll geändert werden "_cp, LineEnd::yes);
    set_colours(c, ColourRole::page);
    for (const auto line : menu_lines) show_text(c, line, LineEnd::yes);
    // No answer becomes '\0', which matches none of the digits and falls to the default: the same
    // step again, so the menu is drawn anew.
    switch (one_key_answer(c, "1234560").value_or('\0')) {
        case '1': return Step::entry;
        case '2': return Step::change_pattern;
        case '3': return Step::change_slot_count;
        case '4': return Step::change_dimensions;
        case '5': return Step::change_frequency;
        case '6': return Step::change_foil;
        case '0': return Step::output_menu;
        default: return Step::change_menu;
    }
}

}  // namespace zelbo
