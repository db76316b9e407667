// The top of the change screens: a cleared page, the header line and the
// title on row 2; the page colours afterwards.
#pragma once

#include <string_view>

#include "console/console.h"
#include "dialogue/colour_roles.h"
#include "dialogue/messages.h"

namespace zelbo {

inline void show_change_screen_title(Console& c, std::string_view title) {
    clear_screen(c);
    show_header_line(c);
    set_colours(c, ColourRole::title);
    show_text(c, title, LineEnd::yes);
    set_colours(c, ColourRole::page);
}

}  // namespace zelbo
