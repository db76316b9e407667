/*
 * Writes the warnings of the entry and change screens and wipes them again. A warning is written
 * in the warning colours without a line end, and end_message_row then finishes the row in the page
 * colours. The functions that return a Step also tell the caller where the dialogue goes on.
 */
#include "entry/entry_messages.h"

#include <string>

#include "text/cp437.h"
#include "dialogue/colour_roles.h"
#include "readout/problem_messages.h"
#include "entry/entry_page_texts.h"

namespace zelbo {

namespace {

// A reason is written in red to this width at least (the cutoff message of
// an ordinary frequency), as the row always showed it.
constexpr std::size_t message_row_width = 62;

}  // namespace

// Blanks out what an earlier, longer message left to the right of the cursor. Columns count from
// 1, so the last column still gets one blank; beyond it only a new line is due.
void end_message_row(Console& c) {
    set_colours(c, ColourRole::page);
    if (c.cursor.col <= TextScreen::cols)
        show_text(c, std::string(static_cast<std::size_t>(TextScreen::cols - c.cursor.col + 1), ' '), LineEnd::yes);
    else
        new_line(c);
}

void write_slot_limit_lines(Console& c, const AntennaDesign& d) {
    move_cursor(c, 22, 1);
    set_colours(c, ColourRole::warning);
    for (const std::string& line : slot_limit_lines(d)) {
        // Needed for each line, because end_message_row switches back to the page colours.
        set_colours(c, ColourRole::warning);
        write_text(c, Target::screen, line, LineEnd::no);
        end_message_row(c);
    }
}

void show_slot_limit_message(Console& c, const AntennaDesign& d) {
    move_cursor(c, 22, 1);
    beep(c);
    write_slot_limit_lines(c, d);
}

// Wipes the old answers for bandwidth and slot count from column 55 on, then goes back to the
// bandwidth prompt.
Step slot_limit_return_path(Console& c) {
    const std::string blanks(12, ' ');
    move_cursor(c, entry_page::bandwidth_row, 55);
    show_text(c, blanks, LineEnd::yes);
    move_cursor(c, entry_page::slot_count_row, 55);
    show_text(c, blanks, LineEnd::yes);
    return Step::entry_bandwidth;
}

void write_cutoff_message(Console& c, const AntennaDesign& d) {
    beep(c);
    move_cursor(c, entry_page::message_row, 1);
    set_colours(c, ColourRole::warning);
    write_text(c, Target::screen, cutoff_message(d), LineEnd::no);
    end_message_row(c);
}

Step cutoff_return_path(Console& c) {
    const std::string blanks(7, ' ');
    move_cursor(c, entry_page::wall_row, 55);
    show_text(c, blanks, LineEnd::yes);
    move_cursor(c, entry_page::width_row, 55);
    show_text(c, blanks, LineEnd::yes);
    return Step::entry_wall;
}

Step show_cutoff_message(Console& c, const AntennaDesign& d) {
    write_cutoff_message(c, d);
    return cutoff_return_path(c);
}

void show_no_result_message(Console& c, std::string_view reason) {
    beep(c);
    write_message_row(c, reason);
}

void write_message_row(Console& c, std::string_view reason) {
    std::string text(reason);
    // Only pads; a longer reason keeps its full length.
    if (text.size() < message_row_width) text.resize(message_row_width, ' ');
    move_cursor(c, entry_page::message_row, 1);
    set_colours(c, ColourRole::warning);
    show_text(c, text, LineEnd::no);
    end_message_row(c);
}

Step show_too_few_slots(Console& c) {
    show_no_result_message(c, design_problem_message(DesignProblem::too_few_slots));
    // The pause leaves time to read the reason before the next step clears the screen and writes
    // it again.
    pause_seconds(c, 2);
    return Step::change_slot_count_raise;
}

void clear_message_row(Console& c) {
    // end_message_row moves the cursor, so its place is kept and restored for the output that
    // follows.
    const Cursor back = c.cursor;
    move_cursor(c, entry_page::message_row, 1);
    end_message_row(c);
    move_cursor(c, back.row, back.col);
}

}  // namespace zelbo
