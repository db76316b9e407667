// The texts of the new-antenna entry page.  Every label is 54 characters and
// ends in the ":" that the "?" of its prompt later covers; every prompt is 53
// characters, so the "? " of the line entry stands in columns 54 and 55 and
// the operator's entry starts in column 56.
#pragma once

#include <array>
#include <string_view>

#include "text/cp437.h"

namespace zelbo::entry_page {

inline constexpr int answer_column = 56;

inline constexpr std::string_view title = " Neueingabe einer Hohlleiterschlitzstrahlerantenne"_cp;

// Rows 3 to 12, written once when the page is drawn.
inline constexpr std::array<std::string_view, 10> labels = {
    " Frequenz .................................... (GHz) :"_cp,
    " Wandstärke des Hohlleiters .................. (mm)  :"_cp,
    " Breitseite des Hohlleiters (außen)........... (mm)  :"_cp,
    " Höhe des Hohlleiters (außen)................. (mm)  :"_cp,
    " Breiten/Höhenverhältnis (innen) ..................  :"_cp,
    " Dicke der Abdeckfolie, falls keine Folie: 0   (mm)  :"_cp,
    " Rel. Diel.zahl der Folie, falls keine Folie: 1....  :"_cp,
    " Geforderte Bandbreite ....................... (MHz) :"_cp,
    " Rundstrahler(360°) oder Sektor/Halbrund...... (R/H) :"_cp,
    " Anzahl der gewünschten Schlitze ................... :"_cp,
};

inline constexpr int frequency_row = 3;
inline constexpr int wall_row = 4;
inline constexpr int width_row = 5;
inline constexpr int height_row = 6;
inline constexpr int ratio_row = 7;
inline constexpr int foil_row = 8;
inline constexpr int foil_er_row = 9;
inline constexpr int bandwidth_row = 10;
inline constexpr int pattern_row = 11;
inline constexpr int slot_count_row = 12;
inline constexpr int min_length_row = 12;
inline constexpr int length_question_row = 14;
inline constexpr int message_row = 23;

inline constexpr std::string_view frequency_prompt = " Frequenz .................................... (GHz) "_cp;
inline constexpr std::string_view wall_prompt = " Wandstärke des Hohlleiters .................. (mm)  "_cp;
inline constexpr std::string_view width_prompt = " Breitseite des Hohlleiters (außen) .......... (mm)  "_cp;
inline constexpr std::string_view height_prompt = " Höhe des Hohlleiters (außen)................. (mm)  "_cp;
inline constexpr std::string_view foil_prompt = " Dicke der Abdeckfolie, falls keine Folie: 0   (mm)  "_cp;
inline constexpr std::string_view foil_er_prompt = " Rel. Diel.zahl der Folie, falls keine Folie: 1 ...  "_cp;
inline constexpr std::string_view bandwidth_prompt = " Geforderte Bandbreite ....................... (MHz) "_cp;
inline constexpr std::string_view pattern_prompt = " Rundstrahler(360°) oder Sektor/Halbrund.......(R/H) "_cp;

// The slot-count prompt is written in three pieces: the first two with
// show_text, the last one given to ask_number.
inline constexpr std::string_view slot_count_lead = " Anzahl der gewünschten "_cp;
inline constexpr std::string_view slot_count_prompt = " ............. "_cp;

inline constexpr std::string_view ratio_line = " Breiten/Höhenverhältnis (innen) ..................  : ##.##"_cp;
inline constexpr std::string_view min_length_line =
    " Minimallänge der Antenne .......................... : #####.# mm"_cp;
inline constexpr std::string_view length_question = " Länge akzeptabel ........................ ( J / N ) ? "_cp;

static_assert([] {
    for (auto label : labels)
        if (label.size() != 54 || label.back() != ':') return false;
    return true;
}());
static_assert(frequency_prompt.size() == 53 && wall_prompt.size() == 53 && width_prompt.size() == 53 &&
              height_prompt.size() == 53 && foil_prompt.size() == 53 && foil_er_prompt.size() == 53 &&
              bandwidth_prompt.size() == 53 && pattern_prompt.size() == 53);
static_assert(slot_count_lead.size() + 14 + slot_count_prompt.size() == 53);
static_assert(ratio_line.size() == 60 && min_length_line.size() == 65 && length_question.size() == 55);

}  // namespace zelbo::entry_page
