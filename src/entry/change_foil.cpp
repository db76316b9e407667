// Change screen 6: thickness and permittivity of the cover foil, then the
// calculation with everything else as it stands.
#include "text/cp437.h"
#include "design/design_problems.h"
#include "readout/problem_messages.h"
#include "design/shown_values.h"
#include "dialogue/messages.h"
#include "entry/entry_messages.h"
#include "entry/entry_prompts.h"
#include "entry/change_screen_lines.h"
#include "entry/change_screen_title.h"
#include "entry/entry_screens.h"

namespace zelbo {

namespace {

using D = AntennaDesign;

constexpr int thickness_row = 8;  // the permittivity below it

// The design as it stands, above and below the foil prompts.
constexpr ValueLine guide_lines[] = {
    {" Mittenfrequenz .................................... :    ##.###GHz"_cp, field_value<&D::freq_ghz>},
    {" Wandstärke des Hohlleiters ........................ :   ###.# mm"_cp, field_value<&D::wall_mm>},
    {" Breitseite des Hohlleiters (außen) ................ :   ###.# mm"_cp, field_value<&D::outer_width_mm>},
    {" Höhe des Hohlleiters (außen) ...................... :   ###.# mm"_cp, field_value<&D::outer_height_mm>},
    {" Breiten/Höhenverhältnis (innen) ................... :   ###.##"_cp, inner_ratio},
};

constexpr ValueLine later_lines[] = {
    {" Geforderte Bandbreite ............................. :   ###   MHz"_cp, field_value<&D::bandwidth_mhz>},
    change_screen_slot_count_line,
};

}  // namespace

Step change_foil(Console& c, AntennaDesign& d) {
    show_change_screen_title(c, " Änderung der Abdeckfolie"_cp);
    show_value_lines(c, d, guide_lines);
    // A negative thickness is refused at its prompt.  Both are taken as
    // entered, unless the design has no result for the pair: then the reason
    // on row 23 and the permittivity prompt again where the reason names the
    // permittivity, else both prompts.
    bool message_shown = false;
    bool thickness_too = true;
    for (;;) {
        if (thickness_too)
            ask_number_until(c, d, thickness_row, " Dicke der Abdeckfolie ........................(mm)  "_cp,
                             [&](float value) {
                                 d.foil_mm = value;
                                 return verdict_for(problem_after_foil_thickness(d));
                             });
        else
            move_cursor(c, thickness_row + 1, 1);
        d.foil_er = ask_number(c, " Relative Dielektrizitätszahl der Folie ............."_cp);
        const auto problem = design_problem(d);
        if (!problem) break;
        show_no_result_message(c, design_problem_message(*problem));
        message_shown = true;
        thickness_too = !names_the_permittivity(*problem);
    }
    if (message_shown) clear_message_row(c);
    show_value_lines(c, d, later_lines);
    return Step::results;
}

}  // namespace zelbo
