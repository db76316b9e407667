/*
 * Condenses the samples of a tolerance study into one string, either a JSON object on one line or
 * a small table. One pass over the samples gathers three figures per sample and counts two flags;
 * the spreads, the yield and the model note are then worked out before the two forms part, so both
 * report the same results. They differ in rounding and in the order of the percentiles. The study
 * must already have been run, with the same settings that are passed here.
 */
#include "script/tolerance_summary.h"

#include <cstdio>
#include <vector>

#include "script/circuit_outputs.h"
#include "script/record_text.h"

namespace zelbo {

namespace {

// Ten significant digits at most, so 2.45 prints as 2.45 without the tail of its binary value. The
// longest such text of a finite double is 17 characters, well inside the buffer.
void append_number(std::string& out, double v, const char* format = "%.10g") {
    char t[48];
    std::snprintf(t, sizeof t, format, v);
    out += t;
}

}  // namespace

std::string tolerance_summary(const AntennaDesign& d, const CutAntenna& cut, const Tolerances& tol,
                              const StudySettings& s, const ToleranceStudy& st, bool json) {
    const bool normal = tol.distribution == ToleranceDistribution::normal;
    const double f0 = d.freq_ghz;
    std::vector<double> shift, s11, width;
    std::size_t meeting = 0, clipped = 0;
    for (const SampleFigures& x : st.samples) {
        // GHz to MHz, signed: a best match at 2.44 GHz for a design at 2.45 GHz is a shift of -10.
        shift.push_back((x.best_match_ghz - f0) * 1000);
        s11.push_back(x.s11_f0_db);
        width.push_back(x.bandwidth_mhz);
        // A flag adds 0 or 1, so these two sums are counts of samples.
        meeting += x.meets_required_band;
        clipped += x.band_clipped;
    }
    const Spread sh = spread_of(shift), sd = spread_of(s11), sw = spread_of(width);
    // The divisor is the sample count of the settings, not the size of the study's list, so the
    // two must agree and be above zero: 950 meeting out of 1000 give 0.95.
    const double yield = static_cast<double>(meeting) / static_cast<double>(s.samples);

    const std::string note = model_limit_note(cut);
    std::string out;
    if (json) {
        // Each call begins with a comma, so it may only be used once the object has a member
        // before it and is still open.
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
        out += "{\"samples\":" + std::to_string(s.samples) + ",\"seed\":" + std::to_string(s.seed) +
               ",\"distribution\":\"" + std::string(normal ? "normal" : "uniform") + "\",\"length_tolerance_mm\":";
        // The tolerance is narrowed to float before it becomes text: 0.1 held as a float and
        // widened to double is about 0.10000000149, and those extra digits should not appear.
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
        // Written even when it is 0, so a reader can count on the key; the model note below is
        // left out when empty.
        out += ",\"bands_reaching_the_end\":" + std::to_string(clipped);
        if (!note.empty()) {
            out += ",\"model_note\":";
            append_json_string(out, note);
        }
        out += "}\n";
    } else {
        char t[256];
        std::snprintf(t, sizeof t,
                      "%s: %zu samples, seed %llu, %s within -+%g mm length, -+%g mm offset, -+%g mm position\n",
                      circuit_design_label(d).c_str(), s.samples,
                      static_cast<unsigned long long>(s.seed),
                      normal ? "normal (sigma = t / 3)" : "uniform", tol.length_mm, tol.offset_mm,
                      tol.position_mm);
        out += t;
        out += "                          nominal    median       5 %      95 %\n";
        // Every number becomes text first, with the row's own precision, and is then set
        // right-aligned in 8 characters, which keeps the columns under the heading. The order is
        // nominal, median, 5 %, 95 %, unlike the JSON, which gives the 5 % point before the
        // median.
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
                      s.required_lo_ghz, s.required_hi_ghz, yield, meeting, s.samples,
                      st.nominal.meets_required_band ? "yes" : "no");
        out += t;
        // A band cut off by the end of the studied range counts with its cut width, so the
        // bandwidth figures above are then lower limits.
        if (clipped != 0) {
            std::snprintf(t, sizeof t, "(%zu bands reach the end of the study's frequencies: at least that wide)\n",
                          clipped);
            out += t;
        }
        if (!note.empty()) out += note + "\n";
    }
    return out;
}

}  // namespace zelbo
