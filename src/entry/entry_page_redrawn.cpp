// The entry page drawn again with the values of the design as they stand,
// as it looks after the slot-limit message there, and then its bandwidth
// prompt.  The frequency change screen comes here after its own slot-limit
// message: it offers neither the slot count nor the bandwidth.
#include <string>

#include "text/cp437.h"
#include "console/number_forms.h"
#include "design/shown_values.h"
#include "dialogue/messages.h"
#include "entry/entry_messages.h"
#include "entry/entry_page_drawing.h"
#include "entry/entry_page_texts.h"
#include "entry/entry_screens.h"

namespace zelbo {

namespace {

using namespace entry_page;

// A value as the operator would have typed it: the free number form without
// its sign place (when blank) and its trailing blank.
std::string typed_value(float x) {
    std::string text = free_number_text(x);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

void show_answered(Console& c, int row, std::string_view prompt, std::string_view answer) {
    move_cursor(c, row, 1);
    show_text(c, prompt, LineEnd::no);
    show_text(c, "? "_cp, LineEnd::no);
    show_text(c, answer, LineEnd::yes);
}

}  // namespace

Step redraw_entry_page(Console& c, AntennaDesign& d) {
    draw_entry_page(c);
    show_answered(c, frequency_row, frequency_prompt, typed_value(d.freq_ghz));
    show_answered(c, wall_row, wall_prompt, typed_value(d.wall_mm));
    show_answered(c, width_row, width_prompt, typed_value(d.outer_width_mm));
    show_answered(c, height_row, height_prompt, typed_value(d.outer_height_mm));
    show_picture(c, ratio_line, {inner_ratio(d)}, LineEnd::yes);
    show_answered(c, foil_row, foil_prompt, typed_value(d.foil_mm));
    show_answered(c, foil_er_row, foil_er_prompt, typed_value(d.foil_er));
    show_answered(c, bandwidth_row, bandwidth_prompt, typed_value(d.bandwidth_mhz));
    show_answered(c, pattern_row, pattern_prompt, d.pattern_kind);
    move_cursor(c, slot_count_row, 1);
    show_text(c, slot_count_lead, LineEnd::no);
    show_text(c, d.slot_kind, LineEnd::no);
    show_text(c, slot_count_prompt, LineEnd::no);
    show_text(c, "? "_cp, LineEnd::no);
    show_text(c, typed_value(d.slot_count), LineEnd::yes);
    write_slot_limit_lines(c, d);
    return slot_limit_return_path(c);
}

}  // namespace zelbo
