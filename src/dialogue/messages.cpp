#include "dialogue/messages.h"

#include "text/cp437.h"
#include "readout/clock_texts.h"
#include "dialogue/colour_roles.h"

namespace zelbo {

void show_header_line(Console& c) {
    const ClockTexts clock = clock_texts(c.terminal.read_clock());
    show_text(c, " Datum : "_cp, LineEnd::no);
    show_text(c, clock.date_text, LineEnd::no);
    tab_to(c, 45);
    show_text(c, clock.time_text, LineEnd::no);
    show_text(c, " Uhr"_cp, LineEnd::yes);
}

void show_wrong_entry(Console& c) {
    beep(c);
    set_colours(c, ColourRole::warning);
    show_text(c, " Falsche Eingabe ............. !                               "_cp, LineEnd::yes);
    set_colours(c, ColourRole::page);
    pause_seconds(c, 1);
}

}  // namespace zelbo
