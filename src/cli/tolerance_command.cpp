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
#include "cli/commands.h"
#include "cli/design_options.h"
#include "cli/output_writing.h"
#include "script/record_text.h"
#include "text/cp437.h"

namespace zelbo {

namespace {

// "0.05", "+-0.05", "+/-0.05" or "±0.05" (UTF-8), not below 0.
double tolerance_option(const std::string& option, std::string text) {
    for (const std::string prefix : {"\xC2\xB1", "+/-", "+-"})
        if (text.starts_with(prefix)) {
            text = text.substr(prefix.size());
            break;
        }
    const float v = option_number(option, text);
    if (!(v >= 0)) throw UsageError{option + ": a tolerance is not below 0: " + text};
    return v;
}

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
        if (ended || since_start < 1 || (!finished && since_last < (terminal ? 0.2 : 2))) return;
        if (finished && !shown) return;
        ended = finished;
        last = now;
        shown = true;
        char line[128];
        std::snprintf(line, sizeof line, "%szelbo tolerance: %zu of %zu samples%s", terminal ? "\r" : "", done, total,
                      terminal && !finished ? "" : "\n");
        std::fputs(line, stderr);
        std::fflush(stderr);
    }
};

void append_number(std::string& out, double v, const char* format = "%.10g") {
    char t[48];
    std::snprintf(t, sizeof t, format, v);
    out += t;
}

}  // namespace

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
    tol.distribution = distribution == "normal" ? ToleranceDistribution::normal : ToleranceDistribution::uniform;

    const DesignInputs in = design_inputs(texts);
    const EnteredDesign e = accepted_design(in);
    const AntennaDesign& d = e.design;
    const CutAntenna cut = antenna_as_cut(d);
    const ToleranceLimits limits = tolerance_limits(cut);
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
    s.threads = threads != 0 ? threads : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    Progress progress{samples};
    const ToleranceStudy st = run_tolerance_study(cut, tol, s, std::ref(progress));

    const double f0 = d.freq_ghz;
    std::vector<double> shift, s11, width;
    std::size_t meeting = 0, clipped = 0;
    for (const SampleFigures& x : st.samples) {
        shift.push_back((x.best_match_ghz - f0) * 1000);
        s11.push_back(x.s11_f0_db);
        width.push_back(x.bandwidth_mhz);
        meeting += x.meets_required_band;
        clipped += x.band_clipped;
    }
    const Spread sh = spread_of(shift), sd = spread_of(s11), sw = spread_of(width);
    const double yield = static_cast<double>(meeting) / static_cast<double>(samples);

    std::string out;
    if (json) {
        auto spread = [&](const char* name, const Spread& sp, double nominal) {
            out += ",\"";
            out += name;
            out += "\":{\"nominal\":";
            append_number(out, nominal);
            out += ",\"p05\":";
            append_number(out, sp.p05);
            out += ",\"median\":";
            append_number(out, sp.median);
            out += ",\"p95\":";
            append_number(out, sp.p95);
            out += "}";
        };
        out += "{\"samples\":" + std::to_string(samples) + ",\"seed\":" + std::to_string(seed) +
               ",\"distribution\":\"" + distribution + "\",\"length_tolerance_mm\":";
        append_shortest(out, static_cast<float>(tol.length_mm));
        out += ",\"offset_tolerance_mm\":";
        append_shortest(out, static_cast<float>(tol.offset_mm));
        out += ",\"position_tolerance_mm\":";
        append_shortest(out, static_cast<float>(tol.position_mm));
        out += ",\"required_band_ghz\":[";
        append_number(out, s.required_lo_ghz);
        out += ",";
        append_number(out, s.required_hi_ghz);
        out += "]";
        spread("best_match_shift_mhz", sh, (st.nominal.best_match_ghz - f0) * 1000);
        spread("s11_f0_db", sd, st.nominal.s11_f0_db);
        spread("vswr2_bandwidth_mhz", sw, st.nominal.bandwidth_mhz);
        out += ",\"yield\":";
        append_number(out, yield);
        out += ",\"nominal_meets_required_band\":";
        out += st.nominal.meets_required_band ? "true" : "false";
        out += ",\"bands_reaching_the_end\":" + std::to_string(clipped) + "}\n";
    } else {
        char t[256];
        std::snprintf(t, sizeof t,
                      "%d x \"%s\" at %g GHz: %zu samples, seed %llu, %s within -+%g mm length, -+%g mm offset, "
                      "-+%g mm position\n",
                      whole_slot_count(d), cp437_to_utf8(d.pattern_kind).c_str(), f0, samples,
                      static_cast<unsigned long long>(seed),
                      distribution == "normal" ? "normal (sigma = t / 3)" : "uniform", tol.length_mm, tol.offset_mm,
                      tol.position_mm);
        out += t;
        out += "                          nominal    median       5 %      95 %\n";
        auto row = [&](const char* name, double nominal, const Spread& sp, const char* format) {
            char line[160], a[24], b[24], c[24], n[24];
            std::snprintf(n, sizeof n, format, nominal);
            std::snprintf(a, sizeof a, format, sp.median);
            std::snprintf(b, sizeof b, format, sp.p05);
            std::snprintf(c, sizeof c, format, sp.p95);
            std::snprintf(line, sizeof line, "%-24s %8s  %8s  %8s  %8s\n", name, n, a, b, c);
            out += line;
        };
        row("best-match shift (MHz)", (st.nominal.best_match_ghz - f0) * 1000, sh, "%+.1f");
        row("S11 at f0 (dB)", st.nominal.s11_f0_db, sd, "%.1f");
        row("VSWR-2 bandwidth (MHz)", st.nominal.bandwidth_mhz, sw, "%.0f");
        std::snprintf(t, sizeof t, "yield (VSWR <= 2 from %.4f to %.4f GHz): %.4g (%zu of %zu; as designed: %s)\n",
                      s.required_lo_ghz, s.required_hi_ghz, yield, meeting, samples,
                      st.nominal.meets_required_band ? "yes" : "no");
        out += t;
        if (clipped != 0) {
            std::snprintf(t, sizeof t, "(%zu bands reach the end of the study's frequencies: at least that wide)\n",
                          clipped);
            out += t;
        }
    }
    write_output("", out, "");
    return 0;
}

}  // namespace zelbo
