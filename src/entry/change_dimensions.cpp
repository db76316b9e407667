// Change screen 4: wall thickness, broad side and height of the waveguide,
// then the calculation with the other values as they stand (or, when the new
// guide gives the slot count no offset, the slot-count change screen).
#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/design_problems.h"
#include "design/design_steps.h"
#include "design/shown_values.h"
#include "dialogue/colour_roles.h"
#include "readout/problem_messages.h"
#include "dialogue/messages.h"
#include "entry/entry_messages.h"
#include "entry/entry_page_texts.h"
#include "entry/entry_prompts.h"
#include "entry/change_screen_lines.h"
#include "entry/change_screen_title.h"
#include "entry/entry_screens.h"

namespace zelbo {

namespace {

constexpr int wall_row = 4;
constexpr int height_row = 6;

// This screen's own cutoff line on row 23 ("Lambda 0/2", unlike the entry
// page); it stays until something covers it.
void show_narrow_guide(Console& c, const AntennaDesign& d) {
    beep(c);
    move_cursor(c, 23, 1);
    set_colours(c, ColourRole::warning);
    show_text(c, " Innenmaß A des Hohlleiters kleiner Lambda 0/2 ="_cp, LineEnd::no);
    show_number(c, d.lambda0_mm / 2.0f, LineEnd::no);
    show_text(c, " mm "_cp, LineEnd::no);
    end_message_row(c);
}

// Wall and broad side until the guide is wide enough for the frequency.
void ask_wall_and_broad_side(Console& c, AntennaDesign& d) {
    for (;;) {
        move_cursor(c, wall_row, 1);
        d.wall_mm = ask_number(c, entry_page::wall_prompt);
        if (const Verdict verdict = verdict_for(problem_after_wall(d))) {
            show_refusal(c, d, *verdict);
            continue;
        }
        d.outer_width_mm = ask_number(c, " Breitseite des Hohlleiters (außen)........... (mm)  "_cp);
        steps_after_changed_broad_side(d);
        if (guide_below_cutoff(d)) {
            show_narrow_guide(c, d);
            continue;
        }
        const auto problem = problem_after_width(d);
        if (!problem) return;
        show_no_result_message(c, design_problem_message(*problem));
    }
}

void ask_height(Console& c, AntennaDesign& d) {
    ask_number_until(c, d, height_row, entry_page::height_prompt, [&](float value) {
        d.outer_height_mm = value;
        return verdict_for(problem_after_height(d));
    });
    steps_after_changed_height(d);
}

using D = AntennaDesign;

constexpr ValueLine frequency_line[] = {
    {" Mittenfrequenz .................................... :    ##.### GHz"_cp, field_value<&D::freq_ghz>},
};

// Below the height; the permittivity also without a foil.
constexpr ValueLine kept_lines[] = {
    {" Breiten/Höhenverhältnis (innen) ..................  :  ####.##"_cp, inner_ratio},
    {" Dicke der Abdeckfolie.............................  :    ##.## mm"_cp, field_value<&D::foil_mm>},
    {" Relative Dielektrizitätszahl der Folie ...........  :    ##.# "_cp, field_value<&D::foil_er>},
    {" Geforderte Bandbreite ............................  :   ###.# MHz"_cp, field_value<&D::bandwidth_mhz>},
};

constexpr ValueLine slot_count_line[] = {change_screen_slot_count_line};

}  // namespace

Step change_dimensions(Console& c, AntennaDesign& d) {
    show_change_screen_title(c, " Änderung der Hohlleiterabmessungen"_cp);
    show_value_lines(c, d, frequency_line);
    for (;;) {
        ask_wall_and_broad_side(c, d);
        ask_height(c, d);
        show_value_lines(c, d, kept_lines);
        const auto problem = design_problem(d);
        if (!problem) break;
        // A guide that gives the slot count no slot offset needs more slots:
        // on to the slot-count change screen with the new guide.
        if (*problem == DesignProblem::too_few_slots) {
            show_value_lines(c, d, slot_count_line);
            return show_too_few_slots(c);
        }
        show_no_result_message(c, design_problem_message(*problem));
    }
    show_value_lines(c, d, slot_count_line);
    return Step::results;
}

}  // namespace zelbo
