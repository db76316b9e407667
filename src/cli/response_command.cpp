// zelbo response DESIGN [--from GHZ --to GHZ --points N]
// [--csv FILE | -o FILE.s1p | --png FILE] [--compare FILE.s1p ...]: the
// circuit model's response of the antenna as cut, beside the formula's
// bandwidth and any measured or simulated files.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

#include "circuit/array_response.h"
#include "circuit/slot_array.h"
#include "script/circuit_outputs.h"
#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/output_writing.h"
#include "script/record_text.h"
#include "script/response_plot.h"
#include "script/script_outputs.h"
#include "script/touchstone.h"
#include "design/shown_values.h"

namespace zelbo {

namespace {

// The linear magnitude |S11| of each point, in the order given, so index i still belongs to
// frequency i.
std::vector<double> magnitudes(const std::vector<std::complex<double>>& s11) {
    std::vector<double> m;
    m.reserve(s11.size());
    for (const auto& s : s11) m.push_back(std::abs(s));
    return m;
}

// Linear magnitudes to decibels: 0.1 becomes -20. The floor of 1e-300 turns a perfect match of 0
// into -6000 dB, where the logarithm would give minus infinity.
std::vector<double> db_of(const std::vector<double>& m) {
    std::vector<double> db;
    db.reserve(m.size());
    for (const double x : m) db.push_back(20 * std::log10(std::max(x, 1e-300)));
    return db;
}

}  // namespace

// Settles the design and the band, reads the files to compare, computes the model over an even
// grid, writes at most one data output, and ends with a text summary. Option errors and unreadable
// compared files are meant to surface before the first byte is written, so new checks belong above
// the output branches.
int response_command(int argc, char** argv, const CommandEnvironment&) {
    CLI::App app("The circuit model's response of the antenna as cut: S11 and VSWR over a band.",
                 "zelbo response");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    std::string from_text, to_text;
    int points = 401;
    std::string csv_path, s1p_path, png_path;
    std::vector<std::string> compare_paths;
    int scale = 1;
    bool as_intended = false;
    app.add_option("--from", from_text, "lowest frequency in GHz (default f0 - 3 x the formula's bandwidth)")
        ->type_name("GHZ");
    app.add_option("--to", to_text, "highest frequency in GHz (default f0 + 3 x the formula's bandwidth)")
        ->type_name("GHZ");
    app.add_option("--points", points, "number of frequencies, evenly spaced (default 401)")
        ->type_name("N")
        ->check(CLI::Range(2, 100001));
    auto* csv = app.add_option("--csv", csv_path,
                               "write f_ghz,s11_re,s11_im,s11_db,vswr,y_re,y_im rows into FILE (- for standard output)")
                    ->type_name("FILE");
    auto* s1p = app.add_option("-o,--output", s1p_path, "write S11 as a Touchstone file (- for standard output)")
                    ->type_name("FILE.s1p");
    auto* png = app.add_option("--png", png_path, "draw |S11| in dB, with the compared files, as PNG into FILE")
                    ->type_name("FILE");
    app.add_option("--compare", compare_paths, "a measured or simulated one-port Touchstone file to lay over the model")
        ->type_name("FILE.s1p");
    app.add_option("--scale", scale, "each pixel of the PNG K x K (1 to 8, default 1)")
        ->type_name("K")
        ->check(CLI::Range(1, 8));
    app.add_flag("--as-intended", as_intended,
                 "the slots as the design intends them: resonant at f0, with the design's conductance "
                 "(without the correction for the slots as cut)");
    // At most one of the three outputs can be asked for, which is why the branches below form an
    // else-if chain. With none of them the command still computes the model and prints the
    // summary.
    csv->excludes(s1p)->excludes(png);
    s1p->excludes(csv)->excludes(png);
    png->excludes(csv)->excludes(s1p);
    parse_arguments(app, argc, argv);

    const DesignInputs in = design_inputs(texts);
    const EnteredDesign e = accepted_design(in);
    const AntennaDesign& d = e.design;
    const CutAntenna cut = antenna_as_cut(d);
    // Each end of the band is replaced on its own, so giving --from alone keeps the default upper
    // end.
    Band band = default_response_band(d);
    if (!from_text.empty()) band.from_ghz = option_number("--from", from_text);
    if (!to_text.empty()) band.to_ghz = option_number("--to", to_text);
    const double cutoff = guide_cutoff_ghz(d);
    char reason[160];
    // Written as a negated comparison so that a NaN is refused too; a plain "less or equal" would
    // let it through. The test for --to works the same way.
    if (!(band.from_ghz > cutoff)) {
        std::snprintf(reason, sizeof reason, "--from: %g GHz is not above the guide's cut-off frequency %.4f GHz",
                      band.from_ghz, cutoff);
        throw UsageError{reason};
    }
    if (!(band.to_ghz > band.from_ghz)) throw UsageError{"--to: not above --from"};

    // Every compared file is read before anything is written.
    std::vector<OnePortData> compared;
    // Read in command-line order: compared[k] belongs to compare_paths[k], and the labels and
    // summary lines below rely on that.
    for (const std::string& p : compare_paths) compared.push_back(read_touchstone(p, "--compare " + p));

    ModelConstants constants;
    // The correction has to be swapped before slot_array is called, since the array is built from
    // these constants.
    if (as_intended) constants.correction = no_slot_correction;
    const SlotArray array = slot_array(cut, constants);
    // The grid f, the response r and the magnitudes m share one index from here on; the CSV rows
    // and the model curve depend on it.
    const std::vector<double> f = frequency_grid(band.from_ghz, band.to_ghz, points);
    const ArrayResponse r = array_response(array, f);
    const std::vector<double> m = magnitudes(r.s11);
    const MatchFigures model = match_figures(f, m, d.freq_ghz);

    // Data sent to standard output must stay parseable, so this moves the summary to standard
    // error. With data going to a file, or none at all, the summary takes standard output.
    const bool data_to_stdout =
        (!csv_path.empty() && csv_path == "-") || (!s1p_path.empty() && s1p_path == "-") || png_path == "-";
    if (!csv_path.empty()) {
        std::string out = "f_ghz,s11_re,s11_im,s11_db,vswr,y_re,y_im\r\n";
        char row[256];
        for (std::size_t i = 0; i < f.size(); ++i) {
            // The decibel column has the same floor as db_of, so a magnitude of 0 prints as
            // -6000.000000 and the column stays numeric. snprintf cuts at the buffer's size, so a
            // longer row format needs a larger buffer.
            std::snprintf(row, sizeof row, "%.10g,%.10g,%.10g,%.6f,%.6f,%.10g,%.10g\r\n", f[i], r.s11[i].real(),
                          r.s11[i].imag(), 20 * std::log10(std::max(m[i], 1e-300)), vswr_of(m[i]), r.y_in[i].real(),
                          r.y_in[i].imag());
            out += row;
        }
        write_output(csv_path, out, "--csv");
    } else if (!s1p_path.empty()) {
        char q[64];
        // Taken from the array and not written out as text, so the file's comment names the Q the
        // curve was computed with.
        std::snprintf(q, sizeof q, "%g", array.constants.slot_q);
        const std::vector<std::string> comments = {
            "ZELBO circuit model of the designed antenna: " + circuit_design_label(d),
            "S11 of the TE10 wave, normalised to the guide's wave impedance (R 1), time exp(+j w t);",
            "reference plane: the centre of the first slot, looking towards the short.",
            std::string("Model: TE10 line, resonant shunt slots (Q ") + q +
                (as_intended ? ", as intended: resonant at f0"
                             : ", as cut: resonance and double-slot conductance corrected to full-wave runs") +
                "), no mutual coupling, no higher modes, no losses.",
        };
        write_output(s1p_path, touchstone_text(comments, f, r.s11), "-o");
    } else if (!png_path.empty()) {
        std::vector<ResponseCurve> curves;
        // The model is the first curve and the compared files follow in the order given. Each
        // curve brings its own frequencies, so a file need not share the model's grid.
        curves.push_back({"model", f, db_of(m)});
        for (std::size_t k = 0; k < compared.size(); ++k) {
            std::string label = compare_paths[k];
            // A long path keeps its end, where the file name is: 40 characters lose the first 13,
            // and "..." plus the last 27 makes 30.
            if (label.size() > 30) label = "..." + label.substr(label.size() - 27);
            curves.push_back({label, compared[k].freq_ghz, db_of(magnitudes(compared[k].s11))});
        }
        const GraphicsFrame frame = response_frame("ZELBO circuit model: " + circuit_design_label(d) + ", S11 in dB",
                                                   curves, band.from_ghz, band.to_ghz, d.freq_ghz);
        write_output(png_path, plot_png(frame, scale), "--png");
    }

    std::string formula = "; formula 0.5 f / N: ";
    append_shortest(formula, antenna_bandwidth_mhz(d));
    std::string summary = (as_intended ? "model as intended: " : "model: ") + match_text(model) + formula + " MHz\n";
    if (const std::string note = model_limit_note(cut); !note.empty()) summary += note + "\n";
    // Each file is judged on its own frequency points but against the design's frequency, the same
    // one the model's figures use.
    for (std::size_t k = 0; k < compared.size(); ++k)
        summary += compare_paths[k] + ": " +
                   match_text(match_figures(compared[k].freq_ghz, magnitudes(compared[k].s11), d.freq_ghz)) + "\n";
    // Written last: if writing the data fails, the exception leaves before a summary can suggest
    // success. The numbers 2 and 1 are the descriptors of standard error and standard output.
    write_to_fd(data_to_stdout ? 2 : 1, summary, data_to_stdout ? "standard error" : "standard output");
    return 0;
}

}  // namespace zelbo
