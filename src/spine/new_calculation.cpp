// The "Neue Berechnung" question on row 24 and the farewell.
#include "text/cp437.h"
#include "dialogue/messages.h"
#include "spine/spine_screens.h"

namespace zelbo {

void show_farewell(Console& c) {
    // Ends the line the cursor is on, so the farewell starts on a new one.
    show_text(c, "", LineEnd::yes);
    show_text(c, dialogue_text::farewell, LineEnd::yes);
}

Step ask_new_calculation(Console& c, AntennaDesign&) {
    for (;;) {
        // Columns 40 to 61 are blanked before the question is written, so text reaching past
        // column 40 is not wiped.
        move_cursor(c, 24, 40);
        show_text(c, std::string(22, ' '), LineEnd::no);
        move_cursor(c, 24, 1);
        show_text(c, dialogue_text::new_calculation_question, LineEnd::no);
        const auto answer = one_key_answer(c, dialogue_text::yes_or_no);
        if (answer == 'N') {
            show_farewell(c);
            return Step::finished;
        }
        // An answer other than N or J asks again.
        if (answer == 'J') return Step::change_menu;
    }
}

}  // namespace zelbo
