// The lines of the report, in order.
#include "readout/report_text.h"

#include "console/number_forms.h"
#include "design/design_conditions.h"
#include "design/shown_values.h"
#include "readout/value_lines.h"

namespace zelbo {

namespace {

using Lines = std::vector<std::string>;

// Builds an owned string in place, so the text passed in need not outlive the call. emplace_back
// is needed because a string_view does not turn into a std::string implicitly.
void line(Lines& out, std::string_view text) { out.emplace_back(text); }

// Adds the same five lines for either deviation. The heading comes from the variant, while the
// separator and the accuracy sentence come from the caller, because the limits differ: 10% for the
// width and 15% for the format.
void warning_block(Lines& out, const ReportVariant& v, std::string_view separator, std::string_view accuracy) {
    line(out, separator);
    line(out, v.warning_heading);
    line(out, "      Abweichung vom Gültigkeitsbereich der Gleichungen !"_cp);
    line(out, accuracy);
    line(out, "      weniger sicher, d.h. evtl. erhöhtes VSWR : Abstimmelemente vorsehen!"_cp);
}

void heading(Lines& out, const AntennaDesign& d, const ReportVariant& v, const ClockTexts& clock) {
    line(out, " "_cp);
    // Through a string_view: clang 14 crashes on a std::string made directly from a _cp literal.
    const std::string_view head = "     HOHLLEITERSCHLITZANTENNE mit "_cp;
    // The title is joined from the number, slot_kind and a plural "n". No blank is added between
    // the pieces here, so any gap has to come from the pieces themselves.
    std::string title(head);
    title += free_number_text(d.slot_count);
    title += d.slot_kind;
    title += "n"_cp;
    line(out, title);
    // The two patterns are tested independently. A design for which neither holds gets no pattern
    // line, and the lines after it move up by one.
    if (omni_pattern(d)) line(out, "     mit Rundstrahlcharakteristik (360°)"_cp);
    if (sector_pattern(d)) line(out, "     mit Sektor/Halbrund-Charakteristik (ca.140°)"_cp);
    line(out, "    ___________________________________________________________________"_cp);
    line(out, " "_cp);
    // The variant's header already ends in "Datum : ", so only the clock texts are added. The time
    // arrives rounded: a reading of 14:06:59.50 prints as "14:07 Uhr".
    std::string date_line(v.header);
    date_line += clock.date_text;
    date_line += "  "_cp;
    date_line += clock.time_text;
    date_line += " Uhr"_cp;
    line(out, date_line);
    line(out, " "_cp);
}

// Fixed text that depends on neither design nor variant; report_lines decides whether it is
// written.
void preface(Lines& out) {
    line(out, "    Dieses Programm stellt eine nochmals verbesserte Berechnung dar."_cp);
    line(out, "    Der Einfluß der Hohlleiterabmessungen sowie der Wandstärke und ggf."_cp);
    line(out, "    Schlitzabdeckung durch eine Folie auf die Schlitzlänge wird erfaßt."_cp);
    line(out, "    Zum Verständnis unbedingt nötige Literatur:"_cp);
    line(out, "    Zorvat-Blatt 1/91 S.50 ff."_cp);
    line(out, "    Zorvat-Blatt 2/91 S.71 ff."_cp);
    line(out, "    Erweiterung auf Einzelschlitz-Anordnung mit Sektor/Halbrund-Charakteristik"_cp);
    line(out, "    und mit Flach- oder Normal-Hohlleiterprofil nach neueren Ergebnissen."_cp);
}

using D = AntennaDesign;

// The order of the entries is the order of the printed lines. Each entry pairs a picture with the
// function that fetches its value from the design, so a new line needs both, with the colon kept
// in the same column as its neighbours.
constexpr ValueLine specification_lines[] = {
    {"    Mittenfrequenz ..................................... :    ##.### GHz"_cp, field_value<&D::freq_ghz>},
    {"    Geforderte Bandbreite .............................. :   ###   MHz"_cp, field_value<&D::bandwidth_mhz>},
    {"    Außenbreitseite des Hohlleiters .................... :  ####.##mm"_cp, field_value<&D::outer_width_mm>},
    {"    Außenhöhe des Hohlleiters .......................... :   ###.##mm"_cp, field_value<&D::outer_height_mm>},
    {"    Wandstärke des Hohlleiters ......................... :   ###.##mm"_cp, field_value<&D::wall_mm>},
    {"    Innenbreitseite des Hohlleiters .................... :  ####.##mm"_cp, field_value<&D::inner_width_mm>},
    {"    Innenhöhe des Hohlleiters .......................... :   ###.##mm"_cp, field_value<&D::inner_height_mm>},
    {"    Breiten/Höhenverhältnis (innen) .................... :  ####.##"_cp, inner_ratio},
    {"    Dicke der Abdeckfolie .............................. :    ##.##mm"_cp, field_value<&D::foil_mm>},
    {"    Relative Dielektrizitätszahl der Abdeckfolie........ :    ##.# "_cp, field_value<&D::foil_er>, true},
    {"    Zahl der Schlitze .................................. :    ## "_cp, field_value<&D::slot_count>},
};

// The evaluation up to the first deviation, which a warning may follow.
constexpr ValueLine evaluation_lines[] = {
    {"    Minimallänge der Antenne ........................... : #####.# mm"_cp, min_length_mm},
    {"    Bandbreite der Antenne (VSWR=2 am WG/Koax-Adapt.) ca.:  ####   MHz"_cp, antenna_bandwidth_mhz},
    {"    Hohlleiterwellenlänge/2 ..........(Schlitz-Stockung) :  ####.##mm"_cp, slot_spacing_mm},
    {"    Hohlleiterwellenlänge/4 ..(Schlitz-Kurzschluß-Abst.) :  ####.##mm"_cp, short_distance_mm},
    {"    Hohlleiterwellenlänge/8 ...(WG/Koax-Adapter Abstand) :  ####.##mm"_cp, adapter_distance_mm},
    {"    Lambda H/Lambda 0 .................................. :  ####.##  "_cp, guide_ratio},
    {"    Mittenversatz X .................................... :  ####.##mm"_cp, field_value<&D::offset_x_mm>},
    {"    Korrigierte Schlitzlänge (mit sämtl. Korrekturen)... :  ####.##mm"_cp, field_value<&D::slot_length_mm>},
    {"    Schlitzbreite ca. .................................. :  ####.# mm +/- 30%"_cp,
     field_value<&D::slot_width_mm>},
    {"    Gewinn bezogen auf Isotropstrahler ca. ............. :  ####.# dBi"_cp, field_value<&D::gain_dbi>},
    {"    Gewinn bezogen auf Dipol ca. ....................... :  ####.# dBd"_cp, gain_dbd},
    {"    3dB-Öffnungswinkel vertikal ca. .................... :  ####.# Grad"_cp, field_value<&D::beamwidth_deg>},
    {"    Abweich.(Breite) bzgl.Soll-Skalierung 172mm*1.27GHz/f:  ####.# % "_cp, field_value<&D::width_deviation_pct>},
};

// Entries that value_line_shown turns down are left out without a blank line in their place, so
// the output can be shorter than the table.
void value_lines(Lines& out, const AntennaDesign& d, std::span<const ValueLine> lines) {
    for (const ValueLine& l : lines)
        if (value_line_shown(l, d)) out.push_back(value_line_text(l, d));
}

void entered_parameters(Lines& out, const AntennaDesign& d) {
    line(out, " "_cp);
    line(out, "   S P E Z I F I K A T I O N"_cp);
    line(out, "   ========================="_cp);
    value_lines(out, d, specification_lines);
    // The slot kind is text and not a number, so it cannot go through the table and is added by
    // hand after it.
    line(out, std::string("    Schlitz-Art ........................................ : "_cp) + d.slot_kind);
}

void evaluation(Lines& out, const AntennaDesign& d, const ReportVariant& v) {
    line(out, " "_cp);
    line(out, "   A U S W E R T U N G"_cp);
    line(out, "   ==================="_cp);
    // The width deviation is the last entry of this table, so the warning block that may come next
    // stands directly under its value. An entry added after it would separate the two.
    value_lines(out, d, evaluation_lines);
    if (width_warning(d))
        warning_block(out, v, "   "_cp, "      Gute Genauigkeit nur bis ca. +/- 10%. Darüber hinaus Schlitzberechnung"_cp);
    const float format = d.format_deviation_pct;
    // This line is not in the table because its picture differs between printer and file.
    // picture_text takes a span of floats, so the single value is kept in a local and passed as a
    // span of length one.
    out.push_back(picture_text(v.format_line, std::span<const float>(&format, 1)));
    if (format_warning(d))
        warning_block(out, v, v.format_separator,
                      "      Gute Genauigkeit nur bis ca. +/- 15%. Darüber hinaus Schlitzberechnung"_cp);
}

}  // namespace

// Builds the whole report in memory, from the heading to the ending. The design is const here, so
// the preface flags are read but not changed; a caller that wants the preface only once has to set
// the flag itself.
std::vector<std::string> report_lines(const AntennaDesign& d, const ReportVariant& v, const ClockTexts& clock) {
    Lines out;
    heading(out, d, v, clock);
    // The member access binds tighter than ".*", so the flag is first chosen by the variant and
    // then read from the design. With printer_variant this reads preface_printed: 1 skips the
    // preface, and any other value, such as 0, writes it.
    if (d.*v.preface_flag != 1) preface(out);
    entered_parameters(out, d);
    evaluation(out, d, v);
    // The printer variant adds one form feed, the file variant six lines of one blank each. A
    // count of 0 adds nothing.
    for (int i = 0; i < v.ending_count; ++i) line(out, v.ending_line);
    return out;
}

}  // namespace zelbo
