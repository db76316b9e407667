// The result lines below the entry or change screen, and the output menu on
// row 24.
#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/design_steps.h"
#include "design/shown_values.h"
#include "dialogue/colour_roles.h"
#include "dialogue/messages.h"
#include "dialogue/one_key_answer.h"
#include "dialogue/value_lines.h"
#include "reports/report_screens.h"

namespace zelbo {

namespace {

using D = AntennaDesign;

// The two deviations outside the range of the formulas are shown in red.
constexpr ValueLine result_lines[] = {
    {" Hohlleiterwellenlänge/2 .........(Schlitz-Stockung) :  ####.##mm"_cp, slot_spacing_mm},
    {" Hohlleiterwellenlänge/4 .(Schlitz-Kurzschluß-Abst.) :  ####.##mm"_cp, short_distance_mm},
    {" Hohlleiterwellenlänge/8 ..... (für WG/Koax-Adapter) :  ####.##mm"_cp, adapter_distance_mm},
    {" Lambda Hohlleiter/Lambda 0 ........................ :  ####.###"_cp, guide_ratio},
    {" Mittenversatz X ................................... :  ####.##mm"_cp, field_value<&D::offset_x_mm>},
    {" Schlitzlänge (mit sämtl. Korrekturen).............. :  ####.##mm"_cp, field_value<&D::slot_length_mm>},
    {" Schlitzbreite ca. ................................. :  ####.# mm +/- 30%"_cp, field_value<&D::slot_width_mm>},
    {" Gewinn bezogen auf Isotropstrahler ca. ............ :  ####.# dBi"_cp, field_value<&D::gain_dbi>},
    {" Gewinn bezogen auf Dipol ca. ...................... :  ####.# dBd"_cp, gain_dbd},
    {" 3dB-Öffnungswinkel vertikal ca. ................... :  ####.# GRAD"_cp, field_value<&D::beamwidth_deg>},
    {" Bandbreite der Antenne (VSWR=2 am WG/Koax-Adapt.)ca.:  ####   MHz"_cp, antenna_bandwidth_mhz},
    {" Abweich.(Breite) zu Soll-Skalierung(172mm*1.27GHz/f):  ####.# % "_cp, field_value<&D::width_deviation_pct>,
     false, width_warning},
    {" Abweich.(Breite/Höhe) zu Sollformat (ca.4.1) ...... :  ####.# %"_cp, field_value<&D::format_deviation_pct>,
     false, format_warning},
};

}  // namespace

Step show_results(Console& c, AntennaDesign& d) {
    steps_for_results(d);
    show_value_lines(c, d, result_lines);
    return Step::output_menu;
}

Step output_menu(Console& c, AntennaDesign&) {
    set_colours(c, ColourRole::page);
    for (;;) {
        move_cursor(c, 24, 1);
        show_text(c, " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ? "_cp, LineEnd::no);
        // A wrong key gets the wrong-entry message, which leaves the page
        // colours in force, and the question again.
        switch (one_key_answer(c, "DFGQ").value_or('\0')) {
            case 'Q': return Step::new_calculation;
            case 'D': return Step::print_report;
            case 'F': return Step::file_report;
            case 'G': return Step::pattern_plot;
            default: break;
        }
    }
}

}  // namespace zelbo
