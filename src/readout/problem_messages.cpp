/*
 * Puts the reasons for refusing a design into German text in code page 437. One function picks a
 * fixed sentence by problem, while the other two build strings from numbers of the design. The
 * design is only read, so lambda0_mm and max_slots must already be computed when these are called.
 */
#include "readout/problem_messages.h"

#include "text/cp437.h"
#include "console/number_forms.h"

namespace zelbo {

using P = DesignProblem;

std::string_view design_problem_message(DesignProblem p) {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // problem added without its own text.
    switch (p) {
        case P::frequency_not_positive: return " Frequenz muß größer als 0 sein !"_cp;
        case P::frequency_out_of_range: return " Frequenz außerhalb des Rechenbereichs !"_cp;
        case P::wall_not_positive: return " Wandstärke muß größer als 0 sein !"_cp;
        case P::wall_out_of_range: return " Wandstärke außerhalb des Rechenbereichs !"_cp;
        case P::width_out_of_range: return " Breitseite außerhalb des Rechenbereichs !"_cp;
        // Below and exactly at half the wavelength are separate problems. Neither text carries the
        // number; cutoff_message adds it.
        case P::guide_too_narrow: return " Innenmaß A des Hohlleiters kleiner Lambda0 /2 !"_cp;
        case P::guide_at_cutoff: return " Innenmaß A des Hohlleiters gleich Lambda0 /2 !"_cp;
        case P::height_not_positive: return " Innenhöhe des Hohlleiters muß größer als 0 sein !"_cp;
        case P::height_out_of_range: return " Höhe außerhalb des Rechenbereichs !"_cp;
        case P::foil_out_of_range: return " Abdeckfolie außerhalb des Rechenbereichs !"_cp;
        case P::foil_thickness_negative: return " Dicke der Abdeckfolie negativ !"_cp;
        case P::foil_permittivity_negative: return " Dielektrizitätszahl der Folie negativ !"_cp;
        case P::foil_permittivity_below_one: return " Dielektrizitätszahl der Folie kleiner 1 !"_cp;
        case P::bandwidth_not_positive: return " Bandbreite muß größer als 0 sein !"_cp;
        case P::bandwidth_out_of_range: return " Bandbreite außerhalb des Rechenbereichs !"_cp;
        case P::pattern_not_chosen: return " Rundstrahler oder Sektor/Halbrund wählen (R/H) !"_cp;
        case P::guide_too_wide_for_single_slots: return " Hohlleiter zu breit für Einzelschlitze !"_cp;
        case P::slot_count_not_positive: return " Anzahl der Schlitze muß größer als 0 sein !"_cp;
        case P::slot_count_out_of_range: return " Anzahl der Schlitze außerhalb des Rechenbereichs !"_cp;
        case P::too_few_slots: return " Anzahl der Schlitze erhöhen (kein Mittenversatz) !"_cp;
        case P::result_out_of_range: return " Ergebnis außerhalb des Rechenbereichs, Eingaben prüfen !"_cp;
    }
    // Reached only by a value that matches no case, so the caller still gets a sentence to show.
    return " Eingaben prüfen !"_cp;
}

std::string cutoff_message(const AntennaDesign& d) {
    // Through a string_view: clang 14 crashes on a std::string made directly from a _cp literal.
    const std::string_view head = " Innenmaß A des Hohlleiters kleiner Lambda0 /2 ="_cp;
    std::string text(head);
    // A lambda0_mm of 30 gives 15 here. The head ends in "=" and the unit begins with a single
    // blank, so any further blanks around the number come from free_number_text.
    text += free_number_text(d.lambda0_mm / 2.0f);
    text += " mm "_cp;
    return text;
}

std::array<std::string, 2> slot_limit_lines(const AntennaDesign& d) {
    // The order must follow the number fields of the picture below: the slot count first, then the
    // bandwidth in MHz.
    const float values[] = {d.max_slots, d.bandwidth_mhz};
    return {std::string(" Anzahl der Schlitze oder Bandbreite reduzieren !"_cp),
            picture_text(" Maximalanzahl der Schlitze = ## bei ###.# MHz Bandbreite "_cp, values)};
}

}  // namespace zelbo
