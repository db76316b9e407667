// Change screen 5: the frequency, then the calculation with the waveguide,
// foil, bandwidth and slot count as they stand.
#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/design_problems.h"
#include "design/design_steps.h"
#include "design/shown_values.h"
#include "dialogue/messages.h"
#include "entry/entry_messages.h"
#include "entry/entry_prompts.h"
#include "entry/change_screen_title.h"
#include "entry/entry_screens.h"

namespace zelbo {

namespace {

constexpr int frequency_row = 3;

// A frequency is taken only when the guide carries it and the design has a
// result for it with the waveguide, foil and slot count as they stand; else
// the same prompt again on row 3 (the cutoff message as on the entry page).
// A refused frequency leaves the record as it was.
void ask_frequency(Console& c, AntennaDesign& d) {
    AntennaDesign trial = d;
    ask_number_until(
        c, trial, frequency_row, " Frequenz .................................... (GHz) "_cp,
        [&](float value) {
            trial = d;
            trial.freq_ghz = value;
            const auto problem = design_problem(trial);
            if (problem != DesignProblem::guide_too_narrow) return verdict_for(problem);
            steps_after_changed_frequency(trial);  // the message shows half the new wavelength
            return cutoff_refusal();
        },
        FirstPrompt::here);
    d.freq_ghz = trial.freq_ghz;
    steps_after_changed_frequency(d);
}

}  // namespace

Step change_frequency(Console& c, AntennaDesign& d) {
    show_change_screen_title(c, " Änderung der Frequenz"_cp);
    ask_frequency(c, d);
    show_picture(c, " Wandstärke des Hohlleiters .......................  :  ####.# mm"_cp, {d.wall_mm}, LineEnd::yes);
    show_picture(c, " Breitseite des Hohlleiters (außen) ...............  :  ####.# mm"_cp, {d.outer_width_mm},
                 LineEnd::yes);
    show_picture(c, " Höhe des Hohlleiters (außen)......................  :  ####.# mm"_cp, {d.outer_height_mm},
                 LineEnd::yes);
    show_picture(c, " Breiten/Höhenverhältnis (innen) ..................  :  ####.##"_cp, {inner_ratio(d)},
                 LineEnd::yes);
    show_picture(c, " Dicke der Abdeckfolie ............................  :    ##.##"_cp, {d.foil_mm}, LineEnd::yes);
    if (foil_present(d))
        show_picture(c, " Rel. Dielektrizitätszahl der Folie ...............  :    ##.#"_cp, {d.foil_er},
                     LineEnd::yes);
    show_picture(c, " Geforderte Bandbreite ............................  :   ###  MHz"_cp, {d.bandwidth_mhz},
                 LineEnd::yes);
    show_picture(c, " Anzahl der gewünschten Schlitze ................... :    ##"_cp, {d.slot_count}, LineEnd::yes);
    if (!too_many_slots(d)) return Step::results;
    // Neither the slot count nor the bandwidth can be changed here: after the
    // message the entry page comes back with the values as they stand, at
    // its bandwidth prompt, as after the same message there.
    show_slot_limit_message(c, d);
    pause_seconds(c, 2);
    return Step::entry_redrawn;
}

}  // namespace zelbo
