/*
 * Produces the dialogue's outputs as plain values by running its own writers on an offscreen
 * console. Result lines are read back from the screen, reports are caught by a sink, and plots are
 * copied from a display object; pattern samples come straight from the model.
 */
#include "cli/script_outputs.h"

#include <memory>

#include "terminal/terminal_graphics.h"
#include "plot/graphics_display.h"
#include "plot/pattern_model.h"
#include "reports/report_screens.h"
#include "reports/report_text.h"
#include "cli/offscreen_console.h"

namespace zelbo {

namespace {

class StringSink : public ByteSink {
public:
    // Keeps a reference, so the string must outlive the last write.
    explicit StringSink(std::string& bytes) : bytes_(bytes) {}
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    void close() override {}

private:
    std::string& bytes_;
};

// Rows below this one are not collected by result_lines.
constexpr int result_line_count = 13;

}  // namespace

std::vector<std::string> result_lines(const AntennaDesign& d) {
    OffscreenConsole off;
    AntennaDesign shown = d;
    move_cursor(off.console, 1, 1);
    show_results(off.console, shown);
    std::vector<std::string> lines;
    for (int row = 1; row <= result_line_count; ++row) lines.push_back(trimmed_row(off.console, row));
    return lines;
}

std::string report_bytes(const AntennaDesign& d, ReportKind kind, const ClockReading& clock) {
    OffscreenConsole off(clock);
    const Target target = kind == ReportKind::printer ? Target::printer : Target::file;
    AntennaDesign reported = d;
    // Both marks are reset on the copy, so the report does not depend on what d recorded earlier.
    reported.preface_printed = 0;
    reported.preface_filed = 0;
    std::string bytes;
    Channel& channel = target == Target::printer ? off.console.printer : off.console.file;
    channel.sink = std::make_unique<StringSink>(bytes);
    write_report(off.console, target, reported);
    channel.sink->close();
    return bytes;
}

GraphicsFrame plot_frame(const AntennaDesign& d, const PlotRanges& ranges, const PlotColours& colours) {
    OffscreenConsole off;
    // Declared outside the block so that the image can still be copied after leave's destructor
    // has run.
    const auto display = std::make_unique<GraphicsDisplay>();
    {
        const LeaveGraphicsOnExit leave(off.console);
        draw_pattern_graphic(off.console, *display, d, prepare_pattern(d, 0), ranges, colours);
    }
    return display->image;
}

std::string plot_png(const GraphicsFrame& frame, int scale) {
    return encode_png(frame, GraphicsFrame::cell_width * scale, GraphicsFrame::cell_height * scale);
}

PatternSamples pattern_samples(const AntennaDesign& d, const PlotRanges& ranges) {
    const PatternModel model = prepare_pattern(d, 0);
    PatternSamples s;
    for (const float theta : pattern_angles(ranges.phi_range_rad)) {
        // Converted in double and then rounded to float; the level below is computed from the
        // unrounded radians.
        s.angle_deg.push_back(static_cast<float>(static_cast<double>(theta) * 180.0 / plot_pi));
        s.level_db.push_back(pattern_level_db(model, theta));
    }
    return s;
}

}  // namespace zelbo
