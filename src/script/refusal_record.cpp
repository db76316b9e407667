/*
 * Turns a refused design into an English sentence and into a one-object JSON record. Both
 * functions ask refusal_code for the code and the limit, and both need a design that holds a
 * refusal, since they read it without a test. The German reason comes ready made from the caller,
 * while the English one is made here.
 */
#include "script/refusal_record.h"

#include "design/refusal_codes.h"
#include "script/record_text.h"

namespace zelbo {

namespace {

using P = DesignProblem;

std::string_view problem_sentence(DesignProblem p) {
    // The switch has no default, so a compiler can warn when a new problem has no sentence; the
    // return after it serves values outside the list.
    switch (p) {
        case P::frequency_not_positive: return "the frequency must be above 0";
        case P::frequency_out_of_range: return "the frequency is out of the range of the formulas";
        case P::wall_not_positive: return "the wall thickness must be above 0";
        case P::wall_out_of_range: return "the wall thickness is out of the range of the formulas";
        case P::width_out_of_range: return "the broad side is out of the range of the formulas";
        case P::guide_too_narrow: return "the inner broad side is below half the free-space wavelength";
        case P::guide_at_cutoff: return "the inner broad side is exactly half the free-space wavelength";
        case P::height_not_positive: return "the inner height of the waveguide must be above 0";
        case P::height_out_of_range: return "the height is out of the range of the formulas";
        case P::foil_out_of_range: return "the cover foil is out of the range of the formulas";
        case P::foil_thickness_negative: return "the thickness of the cover foil is negative";
        case P::foil_permittivity_negative: return "the permittivity of the foil is negative";
        case P::foil_permittivity_below_one: return "the permittivity of the foil is below 1";
        case P::bandwidth_not_positive: return "the bandwidth must be above 0";
        case P::bandwidth_out_of_range: return "the bandwidth is out of the range of the formulas";
        case P::pattern_not_chosen: return "choose omnidirectional or sector/half-round (R/H)";
        case P::guide_too_wide_for_single_slots: return "the waveguide is too wide for single slots";
        case P::slot_count_not_positive: return "the number of slots must be above 0";
        case P::slot_count_out_of_range: return "the number of slots is out of the range of the formulas";
        case P::too_few_slots: return "too few slots: no centre offset gives the match (use more slots)";
        case P::result_out_of_range: return "a result is out of the range of the formulas; check the values";
    }
    return "check the values";
}

}  // namespace

std::string english_reason(const EnteredDesign& refused) {
    const DesignRefusal& r = *refused.refusal;
    const RefusalCode code = refusal_code(refused);
    std::string out;
    // A refusal without a problem means the slot count is above the limit for the bandwidth. With
    // a limit of 12 and a bandwidth of 300 the text ends in "at most 12 slots at 300 MHz". The
    // limit is read without a test, so refusal_code has to supply one here.
    if (!r.problem) {
        out = "too many slots for the bandwidth: at most ";
        append_shortest(out, *code.limit);
        out += " slots at ";
        append_shortest(out, refused.design.bandwidth_mhz);
        out += " MHz";
        return out;
    }
    out = problem_sentence(*r.problem);
    // Only these two problems get a number behind their sentence, for example ", 15 mm"; they too
    // rely on refusal_code giving a limit.
    if (*r.problem == P::guide_too_narrow || *r.problem == P::guide_at_cutoff) {
        out += ", ";
        append_shortest(out, *code.limit);
        out += " mm";
    }
    return out;
}

void append_json_refusal(std::string& out, const EnteredDesign& refused, const RefusalText& text) {
    const RefusalCode code = refusal_code(refused);
    out += "{\"refused\":{\"field\":";
    // Field and German reason are taken from the text passed in, which therefore has to belong to
    // this same design; code, English reason and limit are worked out from the design.
    append_json_string(out, text.value_name);
    out += ",\"code\":";
    append_json_string(out, code.code);
    out += ",\"reason\":";
    append_json_string(out, text.reason);
    out += ",\"reason_en\":";
    append_json_string(out, english_reason(refused));
    out += ",\"limit\":";
    // The key is written in either case, so a reader finds the same five keys in every record.
    if (code.limit)
        append_shortest(out, *code.limit);
    else
        out += "null";
    out += "}}";
}

}  // namespace zelbo
