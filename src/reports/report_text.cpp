// The lines of the report, in order.
#include "reports/report_text.h"

#include "console/failure.h"

#include "design/design_conditions.h"
#include "design/shown_values.h"
#include "dialogue/clock_texts.h"
#include "dialogue/value_lines.h"

namespace zelbo {

namespace {

void line(Console& c, Target t, std::string_view text) { show_text(c, t, text, LineEnd::yes); }

void picture_line(Console& c, Target t, std::string_view picture, float value) {
    show_picture(c, t, picture, {value}, LineEnd::yes);
}

void warning_block(Console& c, Target t, const ReportVariant& v, std::string_view separator,
                   std::string_view accuracy) {
    line(c, t, separator);
    line(c, t, v.warning_heading);
    line(c, t, "      Abweichung vom Gültigkeitsbereich der Gleichungen !"_cp);
    line(c, t, accuracy);
    line(c, t, "      weniger sicher, d.h. evtl. erhöhtes VSWR : Abstimmelemente vorsehen!"_cp);
}

void heading(Console& c, Target t, AntennaDesign& d, const ReportVariant& v) {
    line(c, t, " "_cp);
    const ClockTexts clock = read_clock(c);
    show_text(c, t, "     HOHLLEITERSCHLITZANTENNE mit "_cp, LineEnd::no);
    show_number(c, t, d.slot_count, LineEnd::no);
    show_text(c, t, d.slot_kind, LineEnd::no);
    line(c, t, "n"_cp);
    if (omni_pattern(d)) line(c, t, "     mit Rundstrahlcharakteristik (360°)"_cp);
    if (sector_pattern(d)) line(c, t, "     mit Sektor/Halbrund-Charakteristik (ca.140°)"_cp);
    line(c, t, "    ___________________________________________________________________"_cp);
    line(c, t, " "_cp);
    show_text(c, t, v.header, LineEnd::no);
    show_text(c, t, clock.date_text, LineEnd::no);
    show_text(c, t, "  "_cp, LineEnd::no);
    show_text(c, t, clock.time_text, LineEnd::no);
    line(c, t, " Uhr"_cp);
    line(c, t, " "_cp);
}

void preface(Console& c, Target t) {
    line(c, t, "    Dieses Programm stellt eine nochmals verbesserte Berechnung dar."_cp);
    line(c, t, "    Der Einfluß der Hohlleiterabmessungen sowie der Wandstärke und ggf."_cp);
    line(c, t, "    Schlitzabdeckung durch eine Folie auf die Schlitzlänge wird erfaßt."_cp);
    line(c, t, "    Zum Verständnis unbedingt nötige Literatur:"_cp);
    line(c, t, "    Zorvat-Blatt 1/91 S.50 ff."_cp);
    line(c, t, "    Zorvat-Blatt 2/91 S.71 ff."_cp);
    line(c, t, "    Erweiterung auf Einzelschlitz-Anordnung mit Sektor/Halbrund-Charakteristik"_cp);
    line(c, t, "    und mit Flach- oder Normal-Hohlleiterprofil nach neueren Ergebnissen."_cp);
}

using D = AntennaDesign;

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

void entered_parameters(Console& c, Target t, const AntennaDesign& d) {
    line(c, t, " "_cp);
    line(c, t, "   S P E Z I F I K A T I O N"_cp);
    line(c, t, "   ========================="_cp);
    show_value_lines(c, t, d, specification_lines);
    show_text(c, t, "    Schlitz-Art ........................................ : "_cp, LineEnd::no);
    line(c, t, d.slot_kind);
}

void evaluation(Console& c, Target t, const AntennaDesign& d, const ReportVariant& v) {
    line(c, t, " "_cp);
    line(c, t, "   A U S W E R T U N G"_cp);
    line(c, t, "   ==================="_cp);
    show_value_lines(c, t, d, evaluation_lines);
    if (width_warning(d))
        warning_block(c, t, v, "   "_cp,
                      "      Gute Genauigkeit nur bis ca. +/- 10%. Darüber hinaus Schlitzberechnung"_cp);
    picture_line(c, t, v.format_line, d.format_deviation_pct);
    if (format_warning(d))
        warning_block(c, t, v, v.format_separator,
                      "      Gute Genauigkeit nur bis ca. +/- 15%. Darüber hinaus Schlitzberechnung"_cp);
}

}  // namespace

const ReportVariant& report_variant(Target t) {
    switch (t) {
        case Target::printer: return printer_variant;
        case Target::file: return file_variant;
        case Target::screen: break;
    }
    fatal_failure(Failure::illegal_function_call, "report_variant");
}

void write_report(Console& c, Target t, AntennaDesign& d) {
    const ReportVariant& v = report_variant(t);
    heading(c, t, d, v);
    if (d.*v.preface_flag != 1) preface(c, t);
    entered_parameters(c, t, d);
    evaluation(c, t, d, v);
    for (int i = 0; i < v.ending_count; ++i) line(c, t, v.ending_line);
    d.*v.preface_flag = 1;
}

}  // namespace zelbo
