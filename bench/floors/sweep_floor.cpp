// The floor of the sweep benchmark: a plain one-thread program that makes
// the rows of
//   zelbo sweep --wall 1.27 --width 25.4 --height 12.7 --bandwidth 100
//               --pattern H --vary frequency=9:11:0.00005 --vary slots=8:32:1
// (1,000,025 designs, every one accepted) with the design formulas alone
// (no checks) and std::to_chars, its keys written as literals, and writes
// the same bytes, CSV or JSON Lines:  sweep_floor csv|json.  The benchmark
// checks that its bytes are the program's.
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "design/antenna_design.h"
#include "design/design_conditions.h"
#include "design/design_steps.h"
#include "design/shown_values.h"

namespace {

using zelbo::AntennaDesign;

// Collects output in a 1 MiB buffer so that about a million rows need few write calls. The bytes
// from 0 to used are pending, and used never passes the buffer's end. There is no destructor that
// writes the rest, so the last bytes leave only through an explicit flush.
struct Out {
    char buffer[1 << 20];
    std::size_t used = 0;
    void flush() {
        // A write to a pipe may take only part of what it is given. If 1,048,576 bytes are pending
        // and 65,536 are taken, the next turn starts at 65,536 with 983,040 left.
        for (std::size_t done = 0; done < used;) {
            const ssize_t n = write(1, buffer + done, used - done);
            // Ending with status 1 keeps a cut-off output from passing as a finished run.
            if (n <= 0) _exit(1);
            done += static_cast<std::size_t>(n);
        }
        used = 0;
    }
    // The piece is copied whole after at most one flush, so a single piece must not be longer than
    // the buffer. The longest one here is the CSV header.
    void text(std::string_view s) {
        if (used + s.size() > sizeof buffer) flush();
        std::memcpy(buffer + used, s.data(), s.size());
        used += s.size();
    }
    // Writes the shortest decimal that reads back as the same float, so 25.4f gives 25.4 and 100
    // gives 100 with no point. That form fits well within the 32 bytes kept free, which is why the
    // error code of to_chars is not looked at.
    void number(float x) {
        if (used + 32 > sizeof buffer) flush();
        // The ptr member is one past the last character written and no terminator is added, so its
        // distance from the buffer's start is the new fill level.
        used = static_cast<std::size_t>(std::to_chars(buffer + used, buffer + used + 32, x).ptr - buffer);
    }
};

Out out;

// Writes one record whose fields are matched to the header in main by position alone. A field
// added, dropped or moved here needs the same change in the header and in json_row.
void csv_row(const AntennaDesign& d) {
    const float entered[] = {d.freq_ghz, d.wall_mm, d.outer_width_mm, d.outer_height_mm, d.foil_mm, d.foil_er,
                             d.bandwidth_mhz};
    for (const float x : entered) {
        out.number(x);
        out.text(",");
    }
    // The loop above puts a comma after each value and the loops below put one before, so
    // slot_count stands between them without a comma of its own.
    out.text("H,");
    out.number(d.slot_count);
    const float first[] = {d.lambda0_mm, d.inner_width_mm, d.width_mismatch, d.single_slot_correction,
                           d.inner_height_mm, d.bandwidth_ghz};
    for (const float x : first) {
        out.text(",");
        out.number(x);
    }
    out.text(",Einzelschlitze");
    // Most of these are stored in d by the design steps. The last eight are worked out from d at
    // this point, so they need a finished calculation.
    const float rest[] = {d.slot_factor,
                          d.max_slots,
                          d.lambda_g_mm,
                          d.slot_conductance,
                          d.conductance_coefficient,
                          d.offset_sine,
                          d.offset_angle_rad,
                          d.offset_x_mm,
                          d.reference_offset_mm,
                          d.slot_length_basic_mm,
                          d.slot_length_scaled_mm,
                          d.slot_length_wall_mm,
                          d.offset_ratio,
                          d.height_slope,
                          d.height_correction,
                          d.slot_length_height_mm,
                          d.foil_decay_per_mm,
                          d.foil_limit_factor,
                          d.slot_length_mm,
                          d.slot_width_mm,
                          d.directivity_ratio,
                          d.gain_dbi,
                          d.beamwidth_deg,
                          d.antenna_bandwidth_ghz,
                          d.width_deviation_pct,
                          d.format_deviation_pct,
                          zelbo::inner_ratio(d),
                          zelbo::min_length_mm(d),
                          zelbo::slot_spacing_mm(d),
                          zelbo::short_distance_mm(d),
                          zelbo::adapter_distance_mm(d),
                          zelbo::guide_ratio(d),
                          zelbo::gain_dbd(d),
                          zelbo::antenna_bandwidth_mhz(d)};
    for (const float x : rest) {
        out.text(",");
        out.number(x);
    }
    out.text(zelbo::width_warning(d) ? ",true" : ",false");
    out.text(zelbo::format_warning(d) ? ",true" : ",false");
    // The three commas leave the last columns, refused, reason and code, empty, as every design is
    // accepted. CSV records end in CR LF, while the JSON lines end in LF alone.
    out.text(",,,\r\n");
}

// Writes one object on one line, with the same values in the same order as csv_row, but without
// the three empty columns and with a nested inputs object added.
void json_row(const AntennaDesign& d) {
    // The key carries its own punctuation, the leading brace or comma, the quotes and the colon,
    // so nothing is quoted or joined at run time.
    const auto key_number = [](std::string_view key, float x) {
        out.text(key);
        out.number(x);
    };
    key_number("{\"freq_ghz\":", d.freq_ghz);
    key_number(",\"wall_mm\":", d.wall_mm);
    key_number(",\"outer_width_mm\":", d.outer_width_mm);
    key_number(",\"outer_height_mm\":", d.outer_height_mm);
    key_number(",\"foil_mm\":", d.foil_mm);
    key_number(",\"foil_er\":", d.foil_er);
    key_number(",\"bandwidth_mhz\":", d.bandwidth_mhz);
    out.text(",\"pattern_kind\":\"H\"");
    key_number(",\"slot_count\":", d.slot_count);
    key_number(",\"lambda0_mm\":", d.lambda0_mm);
    key_number(",\"inner_width_mm\":", d.inner_width_mm);
    key_number(",\"width_mismatch\":", d.width_mismatch);
    key_number(",\"single_slot_correction\":", d.single_slot_correction);
    key_number(",\"inner_height_mm\":", d.inner_height_mm);
    key_number(",\"bandwidth_ghz\":", d.bandwidth_ghz);
    out.text(",\"slot_kind\":\"Einzelschlitze\"");
    key_number(",\"slot_factor\":", d.slot_factor);
    key_number(",\"max_slots\":", d.max_slots);
    key_number(",\"lambda_g_mm\":", d.lambda_g_mm);
    key_number(",\"slot_conductance\":", d.slot_conductance);
    key_number(",\"conductance_coefficient\":", d.conductance_coefficient);
    key_number(",\"offset_sine\":", d.offset_sine);
    key_number(",\"offset_angle_rad\":", d.offset_angle_rad);
    key_number(",\"offset_x_mm\":", d.offset_x_mm);
    key_number(",\"reference_offset_mm\":", d.reference_offset_mm);
    key_number(",\"slot_length_basic_mm\":", d.slot_length_basic_mm);
    key_number(",\"slot_length_scaled_mm\":", d.slot_length_scaled_mm);
    key_number(",\"slot_length_wall_mm\":", d.slot_length_wall_mm);
    key_number(",\"offset_ratio\":", d.offset_ratio);
    key_number(",\"height_slope\":", d.height_slope);
    key_number(",\"height_correction\":", d.height_correction);
    key_number(",\"slot_length_height_mm\":", d.slot_length_height_mm);
    key_number(",\"foil_decay_per_mm\":", d.foil_decay_per_mm);
    key_number(",\"foil_limit_factor\":", d.foil_limit_factor);
    key_number(",\"slot_length_mm\":", d.slot_length_mm);
    key_number(",\"slot_width_mm\":", d.slot_width_mm);
    key_number(",\"directivity_ratio\":", d.directivity_ratio);
    key_number(",\"gain_dbi\":", d.gain_dbi);
    key_number(",\"beamwidth_deg\":", d.beamwidth_deg);
    key_number(",\"antenna_bandwidth_ghz\":", d.antenna_bandwidth_ghz);
    key_number(",\"width_deviation_pct\":", d.width_deviation_pct);
    key_number(",\"format_deviation_pct\":", d.format_deviation_pct);
    key_number(",\"inner_ratio\":", zelbo::inner_ratio(d));
    key_number(",\"min_length_mm\":", zelbo::min_length_mm(d));
    key_number(",\"slot_spacing_mm\":", zelbo::slot_spacing_mm(d));
    key_number(",\"short_distance_mm\":", zelbo::short_distance_mm(d));
    key_number(",\"adapter_distance_mm\":", zelbo::adapter_distance_mm(d));
    key_number(",\"guide_ratio\":", zelbo::guide_ratio(d));
    key_number(",\"gain_dbd\":", zelbo::gain_dbd(d));
    key_number(",\"antenna_bandwidth_mhz\":", zelbo::antenna_bandwidth_mhz(d));
    out.text(zelbo::width_warning(d) ? ",\"width_warning\":true" : ",\"width_warning\":false");
    out.text(zelbo::format_warning(d) ? ",\"format_warning\":true" : ",\"format_warning\":false");
    // The nine entered values appear a second time under their option names. The last literal
    // closes both this object and the row.
    key_number(",\"inputs\":{\"frequency\":", d.freq_ghz);
    key_number(",\"wall\":", d.wall_mm);
    key_number(",\"width\":", d.outer_width_mm);
    key_number(",\"height\":", d.outer_height_mm);
    key_number(",\"foil\":", d.foil_mm);
    key_number(",\"permittivity\":", d.foil_er);
    key_number(",\"bandwidth\":", d.bandwidth_mhz);
    out.text(",\"pattern\":\"H\"");
    key_number(",\"slots\":", d.slot_count);
    out.text("}}\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Anything but json as the first argument, or no argument at all, gives CSV.
    const bool json = argc > 1 && std::strcmp(argv[1], "json") == 0;
    if (!json) {
        out.text("freq_ghz,wall_mm,outer_width_mm,outer_height_mm,foil_mm,foil_er,bandwidth_mhz,pattern_kind,"
                 "slot_count,lambda0_mm,inner_width_mm,width_mismatch,single_slot_correction,inner_height_mm,"
                 "bandwidth_ghz,slot_kind,slot_factor,max_slots,lambda_g_mm,slot_conductance,"
                 "conductance_coefficient,offset_sine,offset_angle_rad,offset_x_mm,reference_offset_mm,"
                 "slot_length_basic_mm,slot_length_scaled_mm,slot_length_wall_mm,offset_ratio,height_slope,"
                 "height_correction,slot_length_height_mm,foil_decay_per_mm,foil_limit_factor,slot_length_mm,"
                 "slot_width_mm,directivity_ratio,gain_dbi,beamwidth_deg,antenna_bandwidth_ghz,"
                 "width_deviation_pct,format_deviation_pct,inner_ratio,min_length_mm,slot_spacing_mm,"
                 "short_distance_mm,adapter_distance_mm,guide_ratio,gain_dbd,antenna_bandwidth_mhz,width_warning,"
                 "format_warning,refused,reason,code\r\n");
    }
    AntennaDesign d;
    d.wall_mm = 1.27f;
    d.outer_width_mm = 25.4f;
    d.outer_height_mm = 12.7f;
    d.foil_mm = 0;
    d.foil_er = 1;
    d.bandwidth_mhz = 100;
    // Both row writers have H and Einzelschlitze as fixed text, so another pattern here would also
    // need those literals changed.
    d.pattern_kind = "H";
    // Counting in whole steps keeps rounding errors from adding up: f = 20000 gives 10 and f =
    // 40000 gives 11. Frequency is the outer loop and the slot count the inner one, which sets the
    // row order.
    for (int f = 0; f <= 40000; ++f) {
        // The frequency as typed: the shortest decimal of 9 + f 0.00005.
        char text[40];
        const auto end = std::to_chars(text, text + sizeof text, 9 + f * 0.00005).ptr;
        // Reading the text straight into a float rounds the decimal once, as for a typed value.
        // The end pointer is needed because the text has no terminator.
        std::from_chars(text, end, d.freq_ghz);
        // These four run once per frequency and their results serve the 25 slot counts below. A
        // step that reads slot_count belongs in the inner loop, after it is set.
        zelbo::steps_after_broad_side(d);
        zelbo::steps_after_height(d);
        zelbo::steps_after_bandwidth(d);
        zelbo::steps_after_pattern(d);
        for (int n = 8; n <= 32; ++n) {
            // The count is held as a float. Whole numbers from 8 to 32 are exact there and print
            // without a fraction.
            d.slot_count = static_cast<float>(n);
            zelbo::steps_after_slot_count(d);
            zelbo::steps_for_results(d);
            if (json)
                json_row(d);
            else
                csv_row(d);
        }
    }
    // Writes the rows still in the buffer, which would otherwise be lost.
    out.flush();
    return 0;
}
