// The empty entry page: a cleared page, the header line, the title and the
// ten labels; the page colours afterwards, the cursor on row 13.
#pragma once

#include "console/console.h"
#include "dialogue/colour_roles.h"
#include "dialogue/messages.h"
#include "entry/entry_page_texts.h"

namespace zelbo {

inline void draw_entry_page(Console& c) {
    set_colours(c, ColourRole::page);
    clear_screen(c);
    show_header_line(c);
    set_colours(c, ColourRole::title);
    show_text(c, entry_page::title, LineEnd::yes);
    set_colours(c, ColourRole::page);
    for (const auto label : entry_page::labels) show_text(c, label, LineEnd::yes);
}

}  // namespace zelbo
