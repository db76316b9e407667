// zelbo tolerance DESIGN --length +-MM --offset +-MM --position +-MM
// [--samples N] [--seed S] [--distribution uniform|normal] [--threads N]
// [--json]: the Monte Carlo study of the antenna as cut.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "circuit/tolerance_study.h"
#include "script/circuit_outputs.h"
#include "script/tolerance_summary.h"
#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/output_writing.h"

namespace zelbo {

namespace {

// "0.05", "+-0.05", "+/-0.05" or "±0.05" (UTF-8), not below 0.
double tolerance_option(const std::string& option, std::string text) {
    // At most one prefix is taken off; text without one goes on unchanged.
    for (const std::string prefix : {"\xC2\xB1", "+/-", "+-"})
        if (text.starts_with(prefix)) {
            text = text.substr(prefix.size());
            break;
        }
    const float v = option_number(option, text);
    // The negated test refuses NaN as well as negative numbers; "+--0.05" loses its prefix, reads
    // as -0.05 and ends here.
    if (!(v >= 0)) throw UsageError{option + ": a tolerance is not below 0: " + text};
    return v;
}

// Reports the samples done on stderr, at a limited rate. Its state is changed without a lock, so
// calls must not overlap. The members that take start or clock::now() as defaults are set up in
// the order they are declared, so start has to stay before last.
struct Progress {
    using clock = std::chrono::steady_clock;
    std::size_t total;
    bool terminal = isatty(2) != 0;
    clock::time_point start = clock::now();
    clock::time_point last = start;
    bool shown = false;  // a line is on the screen
    bool ended = false;  // the last line has been written

    void operator()(std::size_t done) {
        const auto now = clock::now();
        const double since_start = std::chrono::duration<double>(now - start).count();
        const double since_last = std::chrono::duration<double>(now - last).count();
        const bool finished = done >= total;
        // Nothing appears in the first second. After that a terminal gets a line at most every 0.2
        // s and a pipe or log every 2 s; the final call skips this interval so that the full count
        // is shown.
        if (ended || since_start < 1 || (!finished && since_last < (terminal ? 0.2 : 2))) return;
        // A study that ends before any line was shown stays silent instead of printing a lone
        // closing line.
        if (finished && !shown) return;
        ended = finished;
        last = now;
        shown = true;
        char line[128];
        // On a terminal the carriage return lets each line overwrite the one before, and only the
        // final one ends with a line feed. Elsewhere each report is a line of its own.
        std::snprintf(line, sizeof line, "%szelbo tolerance: %zu of %zu samples%s", terminal ? "\r" : "", done, total,
                      terminal && !finished ? "" : "\n");
        std::fputs(line, stderr);
        std::fflush(stderr);
    }
};

}  // namespace

// Arguments, tolerances, design and limits are all checked before the study starts, so a bad value
// is reported at once and not after a long run.
int tolerance_command(int argc, char** argv, const CommandEnvironment&) {
    CLI::App app("A Monte Carlo study of the antenna as cut: every slot's length, offset and position perturbed.",
                 "zelbo tolerance");
    DesignOptionTexts texts;
    add_design_options(app, texts);
    std::string length_text, offset_text, position_text;
    std::size_t samples = 1000;
    std::uint64_t seed = 1;
    std::string distribution = "uniform";
    unsigned threads = 0;
    bool json = false;
    app.add_option("--length", length_text, "tolerance of each slot's length in mm (e.g. 0.05 or +-0.05)")
        ->type_name("+-MM")
        ->required();
    app.add_option("--offset", offset_text, "tolerance of each slot's offset from the centre line in mm")
        ->type_name("+-MM")
        ->required();
    app.add_option("--position", position_text, "tolerance of each slot's place along the guide in mm")
        ->type_name("+-MM")
        ->required();
    app.add_option("--samples", samples, "number of antennas drawn (default 1000)")
        ->type_name("N")
        ->check(CLI::Range(std::size_t(1), std::size_t(1000000)));
    app.add_option("--seed", seed, "seed of the draws (default 1): the same seed gives the same figures")
        ->type_name("S");
    app.add_option("--distribution", distribution,
                   "uniform (evenly within -+t, the default) or normal (sigma = t / 3)")
        ->type_name("uniform|normal")
        ->check(CLI::IsMember({"uniform", "normal"}));
    app.add_option("--threads", threads, "threads of the study (default: the machine's cores, at most 8)")
        ->type_name("N")
        ->check(CLI::Range(1u, 256u));
    app.add_flag("--json", json, "the figures as one JSON object");
    parse_arguments(app, argc, argv);

    Tolerances tol;
    tol.length_mm = tolerance_option("--length", length_text);
    tol.offset_mm = tolerance_option("--offset", offset_text);
    tol.position_mm = tolerance_option("--position", position_text);
    // The option's check lets just two names through, so whatever is not "normal" here is
    // "uniform".
    tol.distribution = distribution == "normal" ? ToleranceDistribution::normal : ToleranceDistribution::uniform;

    const DesignInputs in = design_inputs(texts);
    const EnteredDesign e = accepted_design(in);
    // A reference into e, which therefore has to live until the summary is made.
    const AntennaDesign& d = e.design;
    const CutAntenna cut = antenna_as_cut(d);
    const ToleranceLimits limits = tolerance_limits(cut);
    // The limit itself is already refused: a tolerance of 0.5 mm against a limit of 0.5 mm throws.
    auto within = [](const char* option, double t, double limit, const char* what) {
        if (t < limit) return;
        char reason[200];
        std::snprintf(reason, sizeof reason, "%s: %g mm is not below %s (%.4g mm)", option, t, what, limit);
        throw UsageError{reason};
    };
    within("--length", tol.length_mm, limits.length_mm, "half the slot length");
    within("--offset", tol.offset_mm, limits.offset_mm, "the room between the slot and the side wall");
    within("--position", tol.position_mm, limits.position_mm, "a quarter of the slot spacing");
    StudySettings s = study_settings(d, samples, seed);
    // Zero means that --threads was not given, since its range starts at 1. The default then is
    // the core count held between 1 and 8: 32 cores give 8, and an unknown count, reported as 0,
    // gives 1. A number given by the user is not held to 8.
    s.threads = threads != 0 ? threads : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    // The clock for the progress lines starts here, after the checks.
    Progress progress{samples};
    // Passed by reference so that the times and flags stay in this one object, even if the
    // callable is copied on the way.
    const ToleranceStudy st = run_tolerance_study(cut, tol, s, std::ref(progress));

    const std::string out = tolerance_summary(d, cut, tol, s, st, json);
    write_output("", out, "");
    return 0;
}

}  // namespace zelbo
