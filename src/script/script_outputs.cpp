/*
 * Turns a calculated design into the finished outputs a script asks for, by adapting what the
 * readout and pattern functions deliver. No state is kept between calls and the caller's design is
 * not changed. An image is made in two steps: plot_frame draws it, then plot_png encodes that
 * frame. The colours for it can come from plot_colours_of, whose empty result has to be handled
 * before drawing.
 */
#include "script/script_outputs.h"

#include <cmath>

#include "text/cp437.h"
#include "terminal/terminal_graphics.h"
#include "pattern/pattern_model.h"
#include "readout/clock_texts.h"
#include "readout/report_text.h"
#include "readout/result_lines.h"
#include "script/record_text.h"

namespace zelbo {

std::vector<std::string> result_lines(const AntennaDesign& d) {
    std::vector<std::string> lines;
    for (const std::string& text : result_line_texts(d)) lines.push_back(cp437_to_utf8(without_blanks(text)));
    return lines;
}

std::string report_bytes(const AntennaDesign& d, ReportKind kind, const ClockReading& clock) {
    // A copy is reported, with both preface fields at zero, so earlier reports of the same design
    // have no effect on the bytes.
    AntennaDesign reported = d;
    reported.preface_printed = 0;
    reported.preface_filed = 0;
    const ReportVariant& variant = kind == ReportKind::printer ? printer_variant : file_variant;
    std::string bytes;
    for (const std::string& line : report_lines(reported, variant, clock_texts(clock))) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

GraphicsFrame plot_frame(const AntennaDesign& d, const PlotRanges& ranges, const PlotColours& colours) {
    return pattern_image(d, ranges, colours);
}

std::string plot_png(const GraphicsFrame& frame, int scale) {
    return encode_png(frame, GraphicsFrame::cell_width * scale, GraphicsFrame::cell_height * scale);
}

std::optional<PlotColours> plot_colours_of(float lines, float background, float fill) {
    // The colour file's own reading decides; only its fall-back to the
    // defaults for a colour out of range is told apart here.
    const std::string text = shortest_text(lines) + "," + shortest_text(background) + "," + shortest_text(fill);
    const PlotColours colours = plot_colours_from_text(text);
    const auto whole = [](float x) { return std::nearbyint(static_cast<double>(x)); };
    // Defaults count as a real answer only if the three numbers themselves round to 1, 7 and 7:
    // 1.2, 7, 7 passes, while 3, 7, 7 answered with the defaults gives nullopt.
    const bool defaults_meant = whole(lines) == 1 && whole(background) == 7 && whole(fill) == 7;
    if (colours == PlotColours{} && !defaults_meant) return std::nullopt;
    return colours;
}

PatternSamples pattern_samples(const AntennaDesign& d, const PlotRanges& ranges) {
    const PatternModel model = prepare_pattern(d, 0);
    PatternSamples s;
    for (const float theta : pattern_angles(ranges.phi_range_rad)) {
        // The level is taken at the angle in radians, so rounding in the degrees never reaches it.
        s.angle_deg.push_back(static_cast<float>(static_cast<double>(theta) * 180.0 / plot_pi));
        s.level_db.push_back(pattern_level_db(model, theta));
    }
    return s;
}

}  // namespace zelbo
