// zelbo plot DESIGN [--angle PHI] [--depth D] [--colours L,B,F] [--scale K]
// (-o FILE.png | --csv FILE): the plot screen's image as PNG, or the
// pattern at its sample angles as CSV.
#include <CLI/CLI.hpp>

#include <cmath>

#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/output_writing.h"
#include "cli/plot_options.h"
#include "script/record_text.h"
#include "script/script_outputs.h"

namespace zelbo {

// Reads the options, checks the design, then takes one of two ways out: the drawn frame encoded as
// PNG, or the pattern's samples as text. Both use the same ranges; colours and scale affect the
// image alone.
int plot_command(int argc, char** argv, const CommandEnvironment& env) {
    CLI::App app("The vertical pattern of a design: the plot screen's image, or its samples.", "zelbo plot");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    std::string angle_text = "180";
    std::string depth_text = "40";
    std::string colours_text;
    int scale = 1;
    std::string png_path;
    std::string csv_path;
    app.add_option("--angle", angle_text, "angle range of the plot in degrees (default 180)")->type_name("PHI");
    app.add_option("--depth", depth_text, "level range of the plot in dB (default 40)")->type_name("D");
    app.add_option("--colours", colours_text,
                   "lines, background and field colours as in ZELBO_G.COL (default: that file, else 1,7,7)")
        ->type_name("L,B,F");
    app.add_option("--scale", scale, "each pixel K x K (1 to 8)")->type_name("K")->check(CLI::Range(1, 8));
    // The name check refuses an empty name, so after parsing an empty png_path or csv_path means
    // that the option was not given.
    auto* png = app.add_option("-o,--output", png_path, "write the image as PNG into FILE (- for standard output)")
                    ->type_name("FILE.png")
                    ->check(output_name_problem);
    auto* csv = app.add_option("--csv", csv_path, "write angle_deg,level_db rows into FILE (- for standard output)")
                    ->type_name("FILE")
                    ->check(output_name_problem);
    png->excludes(csv);
    csv->excludes(png);
    parse_arguments(app, argc, argv);
    // The mutual exclusion above rules out both outputs and this test rules out neither, so
    // exactly one path is set from here on.
    if (png_path.empty() && csv_path.empty()) throw UsageError{"plot needs -o FILE.png or --csv FILE"};

    const PlotRanges ranges = plot_ranges_option(angle_text, depth_text);
    // The colour file is read only when no colours were given; a given triple replaces it whole.
    const PlotColours colours =
        colours_text.empty() ? read_plot_colours(env.settings.colour_file_path) : plot_colours_option(colours_text);
    const EnteredDesign e = accepted_design(design_inputs(texts));
    if (!png_path.empty()) {
        write_output(png_path, plot_png(plot_frame(e.design, ranges, colours), scale), "-o");
        return 0;
    }
    const PatternSamples samples = pattern_samples(e.design, ranges);
    std::string out = "angle_deg,level_db\r\n";
    // pattern_samples appends to both lists in step, so one index gives an angle and its level.
    for (std::size_t i = 0; i < samples.angle_deg.size(); ++i) {
        append_shortest(out, samples.angle_deg[i]);
        out += ',';
        append_shortest(out, samples.level_db[i]);
        out += "\r\n";
    }
    write_output(csv_path, out, "--csv");
    return 0;
}

}  // namespace zelbo
