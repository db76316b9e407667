// The small services every screen uses: the header line and the wrong-entry
// message.
#pragma once

#include "console/console.h"

namespace zelbo {

// " Datum : dd.mm.yyyy" ... "hh:mm Uhr" from the cursor, with a line end.
void show_header_line(Console& c);

// Beep, the red " Falsche Eingabe ... !" line at the cursor, a pause of one
// second that a key ends (the key stays for the next read).
void show_wrong_entry(Console& c);

}  // namespace zelbo
