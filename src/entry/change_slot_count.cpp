// Change screen 3: the design as it stands, then the slot-count step of the
// entry page on row 11; also reached from the dimension and frequency change
// screens when their design needs more slots.
#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/design_problems.h"
#include "design/shown_values.h"
#include "dialogue/messages.h"
#include "readout/problem_messages.h"
#include "dialogue/value_lines.h"
#include "entry/change_screen_title.h"
#include "entry/entry_messages.h"
#include "entry/entry_screens.h"

namespace zelbo {

namespace {

using D = AntennaDesign;

constexpr ValueLine design_lines[] = {
    {" Mittenfrequenz .................................... :    ##.### GHz"_cp, field_value<&D::freq_ghz>},
    {" Wandstärke des Hohlleiters ........................ :  ####.# mm"_cp, field_value<&D::wall_mm>},
    {" Breitseite des Hohlleiters (außen) ................ :  ####.# mm"_cp, field_value<&D::outer_width_mm>},
    {" Höhe des Hohlleiters (außen) ...................... :  ####.# mm"_cp, field_value<&D::outer_height_mm>},
    {" Breiten/Höhenverhältnis (innen) ................... :  ####.##"_cp, inner_ratio},
    {" Dicke der Abdeckfolie ............................. :    ##.##"_cp, field_value<&D::foil_mm>},
    {" Rel. Dielektrizitätszahl der Folie ................ :    ##.#"_cp, field_value<&D::foil_er>, true},
    {" Geforderte Bandbreite ............................. :  ####.# MHz"_cp, field_value<&D::bandwidth_mhz>},
};

void show_design(Console& c, const AntennaDesign& d) {
    show_change_screen_title(c, " Änderung der Anzahl der Schlitze"_cp);
    show_value_lines(c, d, design_lines);
}

}  // namespace

Step change_slot_count(Console& c, AntennaDesign& d) {
    show_design(c, d);
    move_cursor(c, 11, 1);
    return Step::entry_slot_count_here;
}

// The reason stays on row 23 until the result lines cover it.
Step change_slot_count_raise(Console& c, AntennaDesign& d) {
    show_design(c, d);
    write_message_row(c, design_problem_message(DesignProblem::too_few_slots));
    move_cursor(c, 11, 1);
    return Step::entry_slot_count_here;
}

}  // namespace zelbo
