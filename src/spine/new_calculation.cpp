// The "Neue Berechnung" question on row 24 and the farewell.
#include "text/cp437.h"
#include "dialogue/messages.h"
#include "spine/spine_screens.h"

namespace zelbo {

void show_farewell(Console& c) {
    show_text(c, "", LineEnd::yes);
    show_text(c, " Vielen Dank für die Benutzung von ZELBO"_cp, LineEnd::yes);
}

Step ask_new_calculation(Console& c, AntennaDesign&) {
    for (;;) {
        move_cursor(c, 24, 40);
        show_text(c, std::string(22, ' '), LineEnd::no);
        move_cursor(c, 24, 1);
        show_text(c, " Neue Berechnung ......................... ( J / N ) ? "_cp, LineEnd::no);
        const Key key = get_key(c);
        if (key.ch == 'N' || key.ch == 'n') {
            show_farewell(c);
            return Step::finished;
        }
        if (key.ch == 'J' || key.ch == 'j') return Step::change_menu;
        show_wrong_entry(c);
    }
}

}  // namespace zelbo
