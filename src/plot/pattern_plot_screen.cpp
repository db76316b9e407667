// The plot screen: the two display ranges, the graphic, the wait for a key,
// and the plot menu.
#include <memory>

#include "text/cp437.h"
#include "dialogue/colour_roles.h"
#include "dialogue/messages.h"
#include "dialogue/one_key_answer.h"
#include "pattern/graphics_display.h"
#include "pattern/plot_drawing.h"
#include "plot/plot_screens.h"

namespace zelbo {

namespace {

// Corrects each answer with the range functions of the plot drawing and writes the corrected value
// at the place of the entry, so the user sees what the plot will use.
PlotRanges ask_plot_ranges(Console& c) {
    set_colours(c, ColourRole::page);
    clear_screen(c);
    show_text(c, " ********************************    Grafik    ********************************"_cp, LineEnd::yes);
    show_text(c, "       Vertikalstrahlungsdiagramm einer Hohlleiter-Schlitzstrahlantenne"_cp, LineEnd::yes);
    show_text(c, " ******************************************************************************"_cp, LineEnd::yes);
    show_text(c, ""_cp, LineEnd::yes);

    PlotRanges r;
    // An entry of 0 or of 270 comes back as 180, and row 5 then shows that.
    r.phi_range_deg = plot_angle_range_for(ask_number(c, " Anzeigebereich der Grafik PHI <180>(Grad)  : "_cp));
    move_cursor(c, 5, 48);
    show_number(c, r.phi_range_deg, LineEnd::yes);
    // Taken from the corrected degrees, since the radians set the width of the window and an entry
    // of 0 would leave it none.
    r.phi_range_rad = plot_degrees_to_radians(r.phi_range_deg);

    r.db_range = plot_db_range_for(ask_number(c, " Anzeigebereich der Grafik ...... <40>(dB)  : "_cp));
    move_cursor(c, 6, 48);
    show_number(c, r.db_range, LineEnd::yes);
    return r;
}

}  // namespace

Step pattern_plot(Console& c, AntennaDesign& d) {
    const PlotRanges ranges = ask_plot_ranges(c);
    const PatternModel model = prepare_pattern(d, 0);
    const PlotColours colours = read_plot_colours(c.settings.colour_file_path);

    // Declared before the guard so that it outlives it: the console writes into this display until
    // graphics mode is left.
    const auto display = std::make_unique<GraphicsDisplay>();
    {
        // Destroyed at the end of the inner block, also when drawing or get_key throws.
        const LeaveGraphicsOnExit leave(c);
        draw_pattern_graphic(c, *display, d, model, ranges, colours);
        get_key(c);
    }
    return Step::plot_menu;
}

Step plot_menu(Console& c, AntennaDesign&) {
    leave_graphics(c);
    set_colours(c, ColourRole::page);
    clear_screen(c);
    show_text(c, ""_cp, LineEnd::yes);
    show_text(c, " Neue Grafik .......................... : 1"_cp, LineEnd::yes);
    show_text(c, " Neue Berechnung ...................... : 2"_cp, LineEnd::yes);
    show_text(c, " Ende ................................. : 3 ? "_cp, LineEnd::yes);
    show_text(c, ""_cp, LineEnd::yes);
    // Without an accepted answer the value is '\0', which matches no numbered case and shows the
    // menu again.
    switch (one_key_answer(c, "123").value_or('\0')) {
        case '1': return Step::pattern_plot;
        case '2': return Step::change_menu;
        case '3': return Step::finished;
        default: return Step::plot_menu;
    }
}

}  // namespace zelbo
