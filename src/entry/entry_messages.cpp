#include "entry/entry_messages.h"

#include <string>

#include "text/cp437.h"
#include "dialogue/colour_roles.h"
#include "readout/problem_messages.h"
#include "entry/entry_page_texts.h"

namespace zelbo {

namespace {

// The longest text row 23 can hold from this page's own writing: the cutoff
// message.  A shorter reason is padded so that nothing of it stays behind.
constexpr std::size_t message_row_width = 62;

}  // namespace

void write_slot_limit_lines(Console& c, const AntennaDesign& d) {
    move_cursor(c, 22, 1);
    set_colours(c, ColourRole::warning);
    for (const std::string& line : slot_limit_lines(d)) write_text(c, Target::screen, line, LineEnd::yes);
    set_colours(c, ColourRole::page);
}

void show_slot_limit_message(Console& c, const AntennaDesign& d) {
    move_cursor(c, 22, 1);
    beep(c);
    write_slot_limit_lines(c, d);
}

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
    write_text(c, Target::screen, cutoff_message(d), LineEnd::yes);
    set_colours(c, ColourRole::page);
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
    if (text.size() < message_row_width) text.resize(message_row_width, ' ');
    move_cursor(c, entry_page::message_row, 1);
    set_colours(c, ColourRole::warning);
    show_text(c, text, LineEnd::yes);
    set_colours(c, ColourRole::page);
}

Step show_too_few_slots(Console& c) {
    show_no_result_message(c, design_problem_message(DesignProblem::too_few_slots));
    pause_seconds(c, 2);
    return Step::change_slot_count_raise;
}

void clear_message_row(Console& c) {
    const Cursor back = c.cursor;
    move_cursor(c, entry_page::message_row, 1);
    show_text(c, std::string(message_row_width, ' '), LineEnd::yes);
    move_cursor(c, back.row, back.col);
}

}  // namespace zelbo
