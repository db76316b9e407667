// Change screen 2: the pattern again, then the slot-count step of the entry
// page on row 12.
#include "text/cp437.h"
#include "design/design_problems.h"
#include "design/design_steps.h"
#include "dialogue/colour_roles.h"
#include "dialogue/messages.h"
#include "entry/entry_messages.h"
#include "entry/entry_screens.h"
#include "entry/pattern_answer.h"
#include "console/line_entry.h"

namespace zelbo {

Step change_pattern(Console& c, AntennaDesign& d) {
    clear_screen(c);
    set_colours(c, ColourRole::page);
    show_header_line(c);
    set_colours(c, ColourRole::title);
    show_text(c, " Bestehende Antennenkonfiguration:"_cp, LineEnd::no);
    if (d.pattern_kind == "H")
        show_text(c, " Sektor/Halbrundstrahler"_cp, LineEnd::yes);
    else if (d.pattern_kind == "R")
        show_text(c, " Rundstrahler"_cp, LineEnd::yes);
    set_colours(c, ColourRole::page);
    bool message_shown = false;
    for (;;) {
        move_cursor(c, 3, 1);
        d.pattern_kind = pattern_answer(ask_text(c, " Rundstrahler(360°) oder Sektor/Halbrund...... (R/H) "_cp));
        // Single slots need a slot factor from the last new entry's guide.
        if (pattern_accepted(c, d, message_shown)) break;
    }
    if (message_shown) clear_message_row(c);
    steps_after_pattern(d);
    return Step::entry_slot_count;
}

}  // namespace zelbo
