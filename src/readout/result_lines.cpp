/*
 * Keeps the table of result rows and offers it in two forms: the entries themselves, or the
 * finished texts for one design. Both follow the table's order, so text i belongs to entry i.
 */
#include "readout/result_lines.h"

#include "text/cp437.h"
#include "design/design_conditions.h"
#include "design/shown_values.h"

namespace zelbo {

namespace {

using D = AntennaDesign;

// The size is fixed by result_line_count, so one entry too many does not compile. Only the two
// deviation rows name a warning condition; it is the fourth member, so the third is written out as
// false to reach it.
constexpr ValueLine result_lines[result_line_count] = {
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

// The span refers to the constant table itself, which lasts as long as the program, so callers may
// keep it.
std::span<const ValueLine> result_line_table() { return result_lines; }

// Makes a text for each row without asking value_line_shown, unlike the report. The deviation rows
// are therefore included even when their warning does not hold, and the indexes stay aligned with
// the table.
std::vector<std::string> result_line_texts(const AntennaDesign& d) {
    std::vector<std::string> texts;
    texts.reserve(result_line_count);
    for (const ValueLine& line : result_lines) texts.push_back(value_line_text(line, d));
    return texts;
}

}  // namespace zelbo
