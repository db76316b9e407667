/*
 * Turns report bytes into text a golden file can hold and builds the designs the report tests
 * print. A comparison passes the file's bytes through readable_report, which ends each line with a
 * bar so that trailing blanks show, and finds the expected text by golden_path.
 */
#include "reports/report_support.h"

#include "text/cp437.h"
#include "design/design_steps.h"

namespace zelbo::testing {

std::string readable_report(std::string_view bytes) {
    std::string out;
    for (;;) {
        const std::size_t end = bytes.find("\r\n");
        const std::string_view line = bytes.substr(0, end);
        // A stray CR or LF inside a line, or text after the last CR LF, stops the conversion with
        // a marker: "a\r\nb" gives "a|" and then the marker.
        if (line.find_first_of("\r\n") != std::string_view::npos || (end == std::string_view::npos && !line.empty())) {
            out += "<bad line end>\n";
            return out;
        }
        if (end == std::string_view::npos) return out;
        for (const char ch : line) {
            if (ch == '\f')
                append_utf8(out, U'\u240C');
            else
                out += cp437_to_utf8(std::string_view(&ch, 1));
        }
        out += "|\n";
        bytes.remove_prefix(end + 2);
    }
}

// Counts CR LF pairs, so text after the last pair adds no line.
int report_line_count(std::string_view bytes) {
    int lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos; at = bytes.find("\r\n", at + 2)) ++lines;
    return lines;
}

AntennaDesign entered_design(float f, float t, float a, float b, float foil, float er, float bandwidth,
                             const char* pattern, float slots) {
    // Every design of the report tests is one the dialogue accepts.
    return enter_design({f, t, a, b, foil, er, bandwidth, pattern, slots}).design;
}

AntennaDesign single_slot_design() { return entered_design(10, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 16); }

AntennaDesign foil_design() { return entered_design(2.4f, 1.5f, 94, 25, 0.5f, 2.5f, 50, "H", 8); }

std::string golden_path(const std::string& name) { return std::string(ZELBO_TEST_DATA) + "/reports/golden/" + name; }

}  // namespace zelbo::testing
