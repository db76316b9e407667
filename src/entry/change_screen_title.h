// The top of the change screens: a cleared page, the header line and the
// red title on row 2; the colours are 1 on 7 afterwards.
#pragma once

#include <string_view>

#include "console/console.h"
#include "dialogue/messages.h"

namespace zelbo {

inline void show_change_screen_title(Console& c, std::string_view title) {
    clear_screen(c);
    show_header_line(c);
    set_colours(c, 4, 7);
    show_text(c, title, LineEnd::yes);
    set_colours(c, 1, 7);
}

}  // namespace zelbo
