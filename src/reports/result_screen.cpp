// The result lines below the entry or change screen, and the output menu on
// row 24.
#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/design_steps.h"
#include "design/shown_values.h"
#include "dialogue/messages.h"
#include "reports/report_screens.h"

namespace zelbo {

namespace {

void result_line(Console& c, std::string_view picture, float value) {
    show_picture(c, picture, {value}, LineEnd::yes);
}

}  // namespace

Step show_results(Console& c, AntennaDesign& d) {
    steps_for_results(d);
    result_line(c, " Hohlleiterwellenlänge/2 .........(Schlitz-Stockung) :  ####.##mm"_cp, slot_spacing_mm(d));
    result_line(c, " Hohlleiterwellenlänge/4 .(Schlitz-Kurzschluß-Abst.) :  ####.##mm"_cp, short_distance_mm(d));
    result_line(c, " Hohlleiterwellenlänge/8 ..... (für WG/Koax-Adapter) :  ####.##mm"_cp, adapter_distance_mm(d));
    result_line(c, " Lambda Hohlleiter/Lambda 0 ........................ :  ####.###"_cp, guide_ratio(d));
    result_line(c, " Mittenversatz X ................................... :  ####.##mm"_cp, d.offset_x_mm);
    result_line(c, " Schlitzlänge (mit sämtl. Korrekturen).............. :  ####.##mm"_cp, d.slot_length_mm);
    result_line(c, " Schlitzbreite ca. ................................. :  ####.# mm +/- 30%"_cp, d.slot_width_mm);
    result_line(c, " Gewinn bezogen auf Isotropstrahler ca. ............ :  ####.# dBi"_cp, d.gain_dbi);
    result_line(c, " Gewinn bezogen auf Dipol ca. ...................... :  ####.# dBd"_cp, gain_dbd(d));
    result_line(c, " 3dB-Öffnungswinkel vertikal ca. ................... :  ####.# GRAD"_cp, d.beamwidth_deg);
    result_line(c, " Bandbreite der Antenne (VSWR=2 am WG/Koax-Adapt.)ca.:  ####   MHz"_cp,
                antenna_bandwidth_mhz(d));
    // A deviation outside the range of the formulas is shown in red.
    if (width_warning(d)) set_colours(c, 4, 7);
    result_line(c, " Abweich.(Breite) zu Soll-Skalierung(172mm*1.27GHz/f):  ####.# % "_cp, d.width_deviation_pct);
    set_colours(c, 1, 7);
    if (format_warning(d)) set_colours(c, 4, 7);
    result_line(c, " Abweich.(Breite/Höhe) zu Sollformat (ca.4.1) ...... :  ####.# %"_cp, d.format_deviation_pct);
    return Step::output_menu;
}

Step output_menu(Console& c, AntennaDesign&) {
    set_colours(c, 1, 7);
    for (;;) {
        move_cursor(c, 24, 1);
        show_text(c, " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ? "_cp, LineEnd::no);
        const Key key = get_key(c);
        switch (key.ch) {
            case 'Q': case 'q': return Step::new_calculation;
            case 'D': case 'd': return Step::print_report;
            case 'F': case 'f': return Step::file_report;
            case 'G': case 'g': return Step::pattern_plot;
            default: show_wrong_entry(c);  // leaves 1 on 7 in force
        }
    }
}

}  // namespace zelbo
