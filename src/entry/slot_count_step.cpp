// The last part of the entry page, used on its own by the pattern and
// slot-count change screens: the slot count, the slot limit, the minimum
// length on row 12 and the question whether that length is acceptable.
#include <string>

#include "text/cp437.h"
#include "design/design_problems.h"
#include "design/design_steps.h"
#include "design/shown_values.h"
#include "dialogue/messages.h"
#include "entry/entry_messages.h"
#include "entry/entry_page_texts.h"
#include "entry/entry_prompts.h"
#include "entry/entry_screens.h"
#include "console/line_entry.h"

namespace zelbo {

namespace {

using namespace entry_page;

// The prompt where the cursor stands; every repetition is on row 12.
Step ask_slot_count(Console& c, AntennaDesign& d) {
    bool refused = false;
    for (;;) {
        show_text(c, slot_count_lead, LineEnd::no);
        show_text(c, d.slot_kind, LineEnd::no);
        d.slot_count = ask_number(c, slot_count_prompt);
        if (!steps_after_slot_count(d)) {
            show_slot_limit_message(c, d);
            return slot_limit_return_path(c);
        }
        const Verdict verdict = verdict_for(design_problem(d));
        if (!verdict) break;
        if (show_refusal(c, d, *verdict)) refused = true;
        move_cursor(c, slot_count_row, 1);
    }
    if (refused) clear_message_row(c);
    move_cursor(c, min_length_row, 1);
    show_picture(c, min_length_line, {min_length_mm(d)}, LineEnd::yes);
    return Step::length_check;
}

}  // namespace

Step enter_slot_count(Console& c, AntennaDesign& d) {
    move_cursor(c, slot_count_row, 1);
    return ask_slot_count(c, d);
}

Step enter_slot_count_here(Console& c, AntennaDesign& d) { return ask_slot_count(c, d); }

Step length_check(Console& c, AntennaDesign&) {
    move_cursor(c, length_question_row, 1);
    show_text(c, length_question, LineEnd::yes);
    switch (one_key_answer(c, dialogue_text::yes_or_no).value_or('\0')) {
        case 'J': move_cursor(c, 13, 1); return Step::results;
        case 'N':
            // The slot-count prompt comes back over the minimum-length line,
            // whose number would stay visible behind a short entry.
            move_cursor(c, min_length_row, 55);
            show_text(c, std::string(12, ' '), LineEnd::yes);
            return Step::entry_slot_count;
        default: return Step::length_check;
    }
}

}  // namespace zelbo
