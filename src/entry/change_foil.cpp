// Change screen 6: thickness and permittivity of the cover foil, then the
// calculation with everything else as it stands.
#include "text/cp437.h"
#include "design/design_problems.h"
#include "dialogue/problem_messages.h"
#include "design/shown_values.h"
#include "dialogue/messages.h"
#include "entry/entry_messages.h"
#include "entry/change_screen_title.h"
#include "entry/entry_screens.h"

namespace zelbo {

Step change_foil(Console& c, AntennaDesign& d) {
    show_change_screen_title(c, " Änderung der Abdeckfolie"_cp);
    show_picture(c, " Mittenfrequenz .................................... :    ##.###GHz"_cp, {d.freq_ghz},
                 LineEnd::yes);
    show_picture(c, " Wandstärke des Hohlleiters ........................ :   ###.# mm"_cp, {d.wall_mm}, LineEnd::yes);
    show_picture(c, " Breitseite des Hohlleiters (außen) ................ :   ###.# mm"_cp, {d.outer_width_mm},
                 LineEnd::yes);
    show_picture(c, " Höhe des Hohlleiters (außen) ...................... :   ###.# mm"_cp, {d.outer_height_mm},
                 LineEnd::yes);
    show_picture(c, " Breiten/Höhenverhältnis (innen) ................... :   ###.##"_cp, {inner_ratio(d)},
                 LineEnd::yes);
    // Both are taken as entered, unless the design has no result for the
    // pair: then the reason on row 23 and both prompts again.
    bool message_shown = false;
    for (;;) {
        move_cursor(c, 8, 1);
        d.foil_mm = ask_number(c, " Dicke der Abdeckfolie ........................(mm)  "_cp);
        d.foil_er = ask_number(c, " Relative Dielektrizitätszahl der Folie ............."_cp);
        const auto problem = design_problem(d);
        if (!problem) break;
        show_no_result_message(c, design_problem_message(*problem));
        message_shown = true;
    }
    if (message_shown) clear_message_row(c);
    show_picture(c, " Geforderte Bandbreite ............................. :   ###   MHz"_cp, {d.bandwidth_mhz},
                 LineEnd::yes);
    show_picture(c, " Anzahl der gewünschten Schlitze ................... :    ##"_cp, {d.slot_count}, LineEnd::yes);
    return Step::results;
}

}  // namespace zelbo
