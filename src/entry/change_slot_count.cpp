// Change screen 3: the design as it stands, then the slot-count step of the
// entry page on row 11.
#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/shown_values.h"
#include "dialogue/messages.h"
#include "entry/change_screen_title.h"
#include "entry/entry_screens.h"

namespace zelbo {

Step change_slot_count(Console& c, AntennaDesign& d) {
    show_change_screen_title(c, " Änderung der Anzahl der Schlitze"_cp);
    show_picture(c, " Mittenfrequenz .................................... :    ##.### GHz"_cp, {d.freq_ghz},
                 LineEnd::yes);
    show_picture(c, " Wandstärke des Hohlleiters ........................ :  ####.# mm"_cp, {d.wall_mm}, LineEnd::yes);
    show_picture(c, " Breitseite des Hohlleiters (außen) ................ :  ####.# mm"_cp, {d.outer_width_mm},
                 LineEnd::yes);
    show_picture(c, " Höhe des Hohlleiters (außen) ...................... :  ####.# mm"_cp, {d.outer_height_mm},
                 LineEnd::yes);
    show_picture(c, " Breiten/Höhenverhältnis (innen) ................... :  ####.##"_cp, {inner_ratio(d)},
                 LineEnd::yes);
    show_picture(c, " Dicke der Abdeckfolie ............................. :    ##.##"_cp, {d.foil_mm}, LineEnd::yes);
    if (foil_present(d))
        show_picture(c, " Rel. Dielektrizitätszahl der Folie ................ :    ##.#"_cp, {d.foil_er},
                     LineEnd::yes);
    show_picture(c, " Geforderte Bandbreite ............................. :  ####.# MHz"_cp, {d.bandwidth_mhz},
                 LineEnd::yes);
    move_cursor(c, 11, 1);
    return Step::entry_slot_count_here;
}

}  // namespace zelbo
