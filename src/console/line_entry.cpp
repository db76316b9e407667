// ask_number and ask_text: the prompt, "? ", one edited line, and the redo
// rows for a line that is not a valid answer.
#include "console/line_entry.h"

#include "text/cp437.h"
#include "console/line_editor.h"
#include "console/line_reading.h"
#include "console/number_forms.h"

namespace zelbo {

namespace {

// Ctrl+C leaves through the ProgramEnd that read_line throws, which also ends the callers' endless
// loops.
void prompt_and_read(Console& c, std::string_view prompt, std::string& line) {
    show_text(c, prompt, LineEnd::no);
    show_text(c, "? ", LineEnd::no);
    line = read_line(c);
}

// After Enter the cursor already stands at the start of a fresh row, so this line feed leaves a
// blank one.
void redo_message(Console& c) {
    new_line(c);
    show_text(c, "Korrigieren Sie die Eingabe"_cp, LineEnd::yes);
}

}  // namespace

// Asks again until the line reads as a number. An empty or blank line counts as a valid 0.
float ask_number(Console& c, std::string_view prompt) {
    for (;;) {
        std::string line;
        prompt_and_read(c, prompt, line);
        const NumberReading reading = read_number_line(line);
        switch (reading.status) {
            case NumberReading::Status::ok: return reading.value;
            case NumberReading::Status::overflow:
                new_line(c);
                // The row stays open because redo_message starts with the line feed that ends it.
                show_text(c, "Überlauf"_cp, LineEnd::no);
                redo_message(c);
                break;
            case NumberReading::Status::invalid: redo_message(c); break;
        }
    }
}

// An empty line is accepted as an empty text; a comma in an unquoted answer brings the prompt
// back.
std::string ask_text(Console& c, std::string_view prompt) {
    for (;;) {
        std::string line;
        prompt_and_read(c, prompt, line);
        if (auto text = read_text_line(line)) return *text;
        redo_message(c);
    }
}

}  // namespace zelbo
