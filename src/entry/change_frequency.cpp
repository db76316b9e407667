// Change screen 5: the frequency, then the calculation with the waveguide,
// foil, bandwidth and slot count as they stand (or, for a slot count the new
// frequency does not allow, the entry page at its bandwidth or the
// slot-count change screen).
#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/design_problems.h"
#include "design/design_steps.h"
#include "design/shown_values.h"
#include "dialogue/messages.h"
#include "entry/entry_messages.h"
#include "entry/entry_page_texts.h"
#include "entry/entry_prompts.h"
#include "entry/change_screen_lines.h"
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
        c, trial, frequency_row, entry_page::frequency_prompt,
        [&](float value) {
            trial = d;
            trial.freq_ghz = value;
            const auto problem = design_problem(trial);
            // Too few slots for the new frequency is for the slot count to
            // mend: the frequency is taken, the slot-count screen follows.
            if (problem == DesignProblem::too_few_slots) return Verdict{};
            if (problem != DesignProblem::guide_too_narrow) return verdict_for(problem);
            steps_after_changed_frequency(trial);  // the message shows half the new wavelength
            return cutoff_refusal();
        },
        FirstPrompt::here);
    d.freq_ghz = trial.freq_ghz;
    steps_after_changed_frequency(d);
}

using D = AntennaDesign;

// The design as it stands, below the frequency.
constexpr ValueLine kept_lines[] = {
    {" Wandstärke des Hohlleiters .......................  :  ####.# mm"_cp, field_value<&D::wall_mm>},
    {" Breitseite des Hohlleiters (außen) ...............  :  ####.# mm"_cp, field_value<&D::outer_width_mm>},
    {" Höhe des Hohlleiters (außen)......................  :  ####.# mm"_cp, field_value<&D::outer_height_mm>},
    {" Breiten/Höhenverhältnis (innen) ..................  :  ####.##"_cp, inner_ratio},
    {" Dicke der Abdeckfolie ............................  :    ##.##"_cp, field_value<&D::foil_mm>},
    {" Rel. Dielektrizitätszahl der Folie ...............  :    ##.#"_cp, field_value<&D::foil_er>, true},
    {" Geforderte Bandbreite ............................  :   ###  MHz"_cp, field_value<&D::bandwidth_mhz>},
    change_screen_slot_count_line,
};

}  // namespace

Step change_frequency(Console& c, AntennaDesign& d) {
    show_change_screen_title(c, " Änderung der Frequenz"_cp);
    ask_frequency(c, d);
    show_value_lines(c, d, kept_lines);
    // Neither the slot count nor the bandwidth can be changed here.  After
    // the slot-limit message the entry page comes back with the values as
    // they stand, at its bandwidth prompt, as after the same message there;
    // after too few slots the slot-count change screen.
    if (too_many_slots(d)) {
        show_slot_limit_message(c, d);
        pause_seconds(c, 2);
        return Step::entry_redrawn;
    }
    if (design_problem(d) == DesignProblem::too_few_slots) return show_too_few_slots(c);
    return Step::results;
}

}  // namespace zelbo
