// The new-antenna entry page: the title, the ten labels, then the prompts
// from the frequency to the pattern.  The page runs in three steps of the
// flow: from its beginning (drawing it and asking the frequency), from the
// wall thickness (where the cutoff message comes back to), and from the
// bandwidth (where the slot-limit message comes back to).  All three end in
// the slot-count step.
#include <string>

#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/design_problems.h"
#include "design/design_steps.h"
#include "design/shown_values.h"
#include "readout/problem_messages.h"
#include "dialogue/messages.h"
#include "entry/entry_messages.h"
#include "entry/entry_page_drawing.h"
#include "entry/entry_page_texts.h"
#include "entry/entry_prompts.h"
#include "entry/entry_screens.h"
#include "entry/pattern_answer.h"

namespace zelbo {

namespace {

using namespace entry_page;

void ask_frequency(Console& c, AntennaDesign& d) {
    ask_number_until(c, d, frequency_row, frequency_prompt, [&](float value) {
        d.freq_ghz = value;
        return verdict_for(problem_after_frequency(d));
    });
}

void ask_wall(Console& c, AntennaDesign& d) {
    ask_number_until(c, d, wall_row, wall_prompt, [&](float value) {
        d.wall_mm = value;
        return verdict_for(problem_after_wall(d));
    });
}

// The outer broad side (any value), then the first part of the geometry.
// Row 23 is blanked after every entry: it may still hold the cutoff message.
void ask_broad_side(Console& c, AntennaDesign& d) {
    move_cursor(c, width_row, 1);
    d.outer_width_mm = ask_number(c, width_prompt);
    move_cursor(c, message_row, 1);
    end_message_row(c);
    steps_after_broad_side(d);
}

// The outer height, refused until the inner height is above 0; then the
// ratio line where the cursor stands (row 7 after an ordinary entry).
void ask_height(Console& c, AntennaDesign& d) {
    ask_number_until(c, d, height_row, height_prompt, [&](float value) {
        d.outer_height_mm = value;
        return verdict_for(problem_after_height(d));
    });
    steps_after_height(d);
    show_picture(c, ratio_line, {inner_ratio(d)}, LineEnd::yes);
}

// Foil thickness, refused at its prompt when negative; then the
// permittivity.  Both are taken as entered unless the design has no result
// for the pair; then the permittivity is asked again where its message names
// it (below 1 with a foil, negative), else both.
void ask_foil(Console& c, AntennaDesign& d) {
    bool message_shown = false;
    bool thickness_too = true;
    for (;;) {
        if (thickness_too)
            ask_number_until(c, d, foil_row, foil_prompt, [&](float value) {
                d.foil_mm = value;
                return verdict_for(problem_after_foil_thickness(d));
            });
        move_cursor(c, foil_er_row, 1);
        d.foil_er = ask_number(c, foil_er_prompt);
        const auto problem = problem_after_foil(d);
        if (!problem) break;
        show_no_result_message(c, design_problem_message(*problem));
        message_shown = true;
        thickness_too = !names_the_permittivity(*problem);
    }
    if (message_shown) clear_message_row(c);
}

// The bandwidth, asked first where the cursor stands (row 10 after an
// ordinary entry), again on row 10.
void ask_bandwidth(Console& c, AntennaDesign& d) {
    ask_number_until(
        c, d, bandwidth_row, bandwidth_prompt,
        [&](float value) {
            d.bandwidth_mhz = value;
            return verdict_for(problem_after_bandwidth(d));
        },
        FirstPrompt::here);
    steps_after_bandwidth(d);
}

// The pattern; the answer is written again over the entry ("r" as "R").
void ask_pattern(Console& c, AntennaDesign& d) {
    bool message_shown = false;
    for (;;) {
        move_cursor(c, pattern_row, 1);
        d.pattern_kind = pattern_answer(ask_text(c, pattern_prompt));
        move_cursor(c, pattern_row, answer_column);
        show_text(c, d.pattern_kind, LineEnd::yes);
        if (pattern_accepted(c, d, message_shown)) break;
    }
    if (message_shown) clear_message_row(c);
    steps_after_pattern(d);
    // The slot-count step starts with its own move to row 12, where the
    // cursor already stands after an ordinary answer.
}

}  // namespace

Step new_antenna_entry(Console& c, AntennaDesign& d) {
    draw_entry_page(c);
    ask_frequency(c, d);
    return Step::entry_wall;
}

Step entry_from_wall(Console& c, AntennaDesign& d) {
    ask_wall(c, d);
    ask_broad_side(c, d);
    if (guide_below_cutoff(d)) return show_cutoff_message(c, d);
    // A broad side the guide wavelength cannot be formed for (exactly half
    // the wavelength, or out of range) goes back the same way, with its reason.
    if (const auto problem = problem_after_width(d)) {
        show_no_result_message(c, design_problem_message(*problem));
        return cutoff_return_path(c);
    }
    ask_height(c, d);
    ask_foil(c, d);
    ask_bandwidth(c, d);
    ask_pattern(c, d);
    return Step::entry_slot_count;
}

Step entry_from_bandwidth(Console& c, AntennaDesign& d) {
    move_cursor(c, bandwidth_row, 1);
    ask_bandwidth(c, d);
    ask_pattern(c, d);
    return Step::entry_slot_count;
}

}  // namespace zelbo
