// The two output choices of the output menu: the printout ("D") and the
// report file ("F").  A printer or file that fails keeps the design: the
// failure is shown on row 24 and the output menu comes back.
#include <optional>
#include <string>

#include "text/cp437.h"
#include "console/failure.h"
#include "dialogue/colour_roles.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/messages.h"
#include "dialogue/one_key_answer.h"
#include "reports/printer_sinks.h"
#include "console/report_file_sink.h"
#include "reports/report_screens.h"
#include "reports/report_text.h"

namespace zelbo {

namespace {

// Row 24 in red: the failure's message and the way on.  Only a key pressed
// once the message stands takes it away: keys typed before it (during the
// printer notice, behind the file name) are dropped, and the beep makes the
// operator look up.
void show_channel_failure(Console& c, Failure failure) {
    set_colours(c, ColourRole::warning);
    move_cursor(c, 24, 1);
    std::string text = " ";
    text += failure_message(failure);
    text += " - weiter mit beliebiger Taste"_cp;
    text.resize(TextScreen::cols, ' ');
    show_text(c, text, LineEnd::no);
    drop_typeahead(c);
    beep(c);
    get_key(c);
    set_colours(c, ColourRole::page);
    move_cursor(c, 24, 1);
    show_text(c, std::string(TextScreen::cols, ' '), LineEnd::no);
}

// Sends the report through a channel that open() equips, and closes it.  On
// a failure the channel is closed without delivering what it holds, the
// variant's preface flag keeps its value, and the failure comes back.
template <typename Open>
std::optional<Failure> send_report(Console& c, Target t, Channel& channel, AntennaDesign& d, Open open) {
    float& flag = d.*report_variant(t).preface_flag;
    const float flag_before = flag;
    try {
        channel.column = 1;
        channel.sink = open();
        write_report(c, t, d);
        channel.sink->close();
        channel = Channel{};
        return std::nullopt;
    } catch (const ChannelFailure& failure) {
        channel = Channel{};
        flag = flag_before;
        return failure.failure;
    }
}

}  // namespace

Step print_report(Console& c, AntennaDesign& d) {
    set_colours(c, ColourRole::warning);
    move_cursor(c, 24, 1);
    show_text(c, " Druckausgabe !                                        "_cp, LineEnd::no);
    pause_seconds(c, 2);
    set_colours(c, ColourRole::page);
    move_cursor(c, 24, 1);
    show_text(c, std::string(35, ' '), LineEnd::no);
    present(c);  // the notice is gone while the printer takes the lines
    const auto failure = send_report(c, Target::printer, c.printer, d, [&c] { return open_printer(c.settings); });
    if (failure) show_channel_failure(c, *failure);
    return Step::output_menu;
}

Step file_report(Console& c, AntennaDesign& d) {
    clear_screen(c);
    show_text(c, "", LineEnd::yes);
    std::string name;
    for (;;) {
        name = ask_text(c, " Filename ........................ "_cp);
        if (!name.empty()) break;
        beep(c);
    }
    const std::string path = report_file_path(name, c.settings.report_folder);
    const auto failure = send_report(c, Target::file, c.file, d, [&path] { return open_report_file(path); });
    if (failure) {
        show_channel_failure(c, *failure);
        return Step::output_menu;
    }
    return Step::file_question;
}

Step file_question(Console& c, AntennaDesign&) {
    move_cursor(c, 23, 40);
    show_text(c, std::string(22, ' '), LineEnd::yes);
    move_cursor(c, 23, 1);
    show_text(c, dialogue_text::new_calculation_question, LineEnd::yes);
    const auto answer = one_key_answer(c, dialogue_text::yes_or_no);
    if (answer == 'N') {
        show_text(c, dialogue_text::farewell, LineEnd::yes);
        return Step::finished;
    }
    if (answer == 'J') return Step::change_menu;
    return Step::new_calculation;
}

}  // namespace zelbo
