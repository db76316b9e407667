// The extension of the Python package zelbo: the design, its pattern, its
// report and its plot image, from the engine's face for scripts (script/),
// as the command line has them.  The package's __init__.py gives them their
// Python shape.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>


#include <cmath>
#include <complex>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>


#include "text/cp437.h"
#include "terminal/system_clock.h"
#include "circuit/array_response.h"
#include "circuit/slot_array.h"
#include "circuit/tolerance_study.h"
#include "design/design_conditions.h"
#include "design/refusal_codes.h"
#include "script/circuit_outputs.h"
#include "script/script_input_error.h"
#include "design/slot_table.h"
#include "drawing/drawing_options.h"
#include "python/design_arrays.h"
#include "python/python_numbers.h"
#include "script/cut_plan_outputs.h"
#if ZELBO_HAVE_DRAWING
#include "drawing/cut_drawing.h"
#endif
#include "script/design_fields.h"
#include "script/design_file_text.h"
#include "script/record_text.h"
#include "script/refusal_reason.h"
#include "script/refusal_record.h"
#include "script/script_outputs.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace zelbo {

namespace {

// A calculated design: what was entered and the record.
struct ScriptDesign {
    // Kept beside the record because values and toml_text give back what was entered, not what was
    // computed from it.
    DesignInputs inputs;
    AntennaDesign design;
};

// Raised as zelbo.DesignRefused(field, reason, code, reason_en, limit) by
// __init__.py.
struct Refused {
    // The five members become the arguments of the Python exception in this order, so a change
    // here also needs one in the translator and in the package that unpacks them.
    std::string field;
    std::string reason;
    std::string code;
    std::string reason_en;
    // Empty where the refusal has no limit to name; Python then gets None.
    std::optional<float> limit;
};

// A number handed over as a Python float, stored as the dialogue stores an
// entered value: rounded once to single precision.  What lies beyond the
// single-precision range (or is no finite number) is refused, naming the
// keyword.
float entered_number(const std::string& name, double x) {
    // A value such as 1e39 is finite as a double but lies beyond the largest float, about 3.4e38,
    // so it ends in the range message below; nan gets a message of its own.
    if (const auto stored = single_precision(x)) return *stored;
    if (std::isnan(x)) throw py::value_error(name + ": not a number: nan");
    throw py::value_error(name + ": beyond the range of the numbers: " + std::string(py::str(py::float_(x))));
}

// Walks the table of entered values rather than the dict, so a missing keyword raises KeyError
// while an additional one goes unnoticed. Input errors leave as ValueError, and a design that the
// rules turn down leaves as Refused.
ScriptDesign calculate(const py::dict& given) {
    DesignInputs in;
    for (const EnteredValueRow& row : entered_values()) {
        const std::string name(row.name);
        const py::object value = given[name.c_str()];
        // A row without a member pointer to a number is the pattern, the one entry that is text.
        // It is normalised by pattern_answer first and checked afterwards, and the message quotes
        // the text as it was given.
        if (!row.input) {
            const std::string text = py::str(value);
            in.pattern_kind = pattern_answer(text);
            if (!is_pattern_answer(in.pattern_kind)) throw py::value_error("pattern: R or H, not \"" + text + "\"");
        } else {
            in.*row.input = entered_number(name, value.cast<double>());
        }
    }
    // The design is used further down only if there is no refusal; otherwise its texts, code and
    // limit are gathered here, while the entered design they refer to still exists.
    const EnteredDesign e = enter_design(in);
    if (e.refusal) {
        const RefusalText r = refusal_text(e);
        const RefusalCode code = refusal_code(e);
        throw Refused{r.value_name, r.reason, std::string(code.code), english_reason(e), code.limit};
    }
    return ScriptDesign{in, e.design};
}

// Every value in the order of `zelbo calc --json`, each number as the
// command line prints it.
py::dict values(const ScriptDesign& s) {
    py::dict out;
    // slot_count goes out as a Python int when it is whole, the other numbers as floats. Both
    // branches are made py::object because the conditional needs one common type.
    const auto number = [&](std::string_view name, float x) { out[py::str(std::string(name))] = name == "slot_count" ? printed_count(x) : py::object(printed_number(x)); };
    const auto text = [&](std::string_view name, const std::string& t) { out[py::str(std::string(name))] = t; };
    const auto flag = [&](std::string_view name, bool b) { out[py::str(std::string(name))] = b; };
    // A Python dict keeps the order of insertion, so the entered values have to be written before
    // the computed ones.
    each_entered_value(s.inputs, number, text);
    each_computed_value(s.design, number, text, flag);
    return out;
}

// The table of the entered values: (keyword, field name, the worked
// design's value as text, whether it is a number), in the entry order.
py::list entered_value_list() {
    py::list rows;
    for (const EnteredValueRow& row : entered_values())
        rows.append(py::make_tuple(std::string(row.name), std::string(row.field_name), std::string(row.example),
                                   row.input != nullptr));
    return rows;
}

// The same table for a program's options: (keyword, unit, whether a design
// may leave it out, its value when left out or None), in the entry order.
py::list entered_value_option_list() {
    py::list rows;
    // A default-constructed set of inputs supplies the values that apply when an option is left
    // out, so the defaults are kept in one place.
    const DesignInputs left_out;
    for (const EnteredValueRow& row : entered_values()) {
        // None stands for a number that must be given, and also for the pattern, which has no
        // float member to read a default from.
        const py::object when_left_out =
            row.may_be_left_out && row.input ? py::object(py::float_(left_out.*row.input)) : py::object(py::none());
        rows.append(py::make_tuple(std::string(row.name), std::string(row.unit), row.may_be_left_out, when_left_out));
    }
    return rows;
}

// The Python functions take the ranges as a user would enter them on the plot screen: an angle of
// 0 and a depth of 0 give 180 degrees and 40 dB.
PlotRanges ranges_of(float angle, float depth) { return plot_ranges_for(angle, depth); }

// Turns the engine's input error into a ValueError, so that the callers response, model_warning
// and tolerance need no handling of their own.
CutAntenna cut_of(const ScriptDesign& s) {
    try {
        return antenna_as_cut(s.design);
    } catch (const ScriptInputError& e) {
        throw py::value_error(input_error_line(e, ""));
    }
}

// NaN means that no slot_q was given and keeps the default of ModelConstants; 0 is a valid value
// and is stored.
ModelConstants constants_of(double slot_q) {
    ModelConstants k;
    if (!std::isnan(slot_q)) {
        // Infinity passes the comparison with 0, so it needs the second test.
        if (!(slot_q >= 0) || !std::isfinite(slot_q)) throw py::value_error("slot_q: a number not below 0");
        k.slot_q = slot_q;
    }
    return k;
}

// Gives one complex reflection value per frequency, in the order of the input. The frequencies are
// checked before the array is built, so a bad one raises ValueError and no partial result is
// returned.
py::array_t<std::complex<double>> response(const ScriptDesign& s, const std::vector<double>& freq_ghz,
                                           double slot_q, bool as_intended) {
    for (const double f : freq_ghz)
        if (!(f > 0) || !std::isfinite(f)) throw py::value_error("frequencies_ghz: every frequency above 0 GHz");
    ModelConstants k = constants_of(slot_q);
    // Replaces the correction after slot_q has been set, so both choices can be combined in one
    // call.
    if (as_intended) k.correction = no_slot_correction;
    const SlotArray a = slot_array(cut_of(s), k);
    py::array_t<std::complex<double>> out(static_cast<py::ssize_t>(freq_ghz.size()));
    // The accessor is taken while the GIL is held. The loop then writes plain numbers through it
    // into the array's memory and touches no Python object, which is what allows the GIL to be
    // released.
    auto o = out.mutable_unchecked<1>();
    {
        py::gil_scoped_release unlocked;
        for (std::size_t i = 0; i < freq_ghz.size(); ++i)
            o(static_cast<py::ssize_t>(i)) = reflection_of(input_admittance(a, frequency_terms(a, freq_ghz[i])));
    }
    return out;
}

// The warning of `zelbo response` where the model can be far off, or "".
std::string model_warning(const ScriptDesign& s) { return model_limit_warning(cut_of(s)); }

// Checks the arguments, runs the study without the GIL and then copies the figures of the samples
// into one NumPy array per quantity. Row i of every array belongs to the same sample.
py::dict tolerance(const ScriptDesign& s, double length, double offset, double position, std::size_t samples,
                   std::uint64_t seed, const std::string& distribution, unsigned threads, double slot_q) {
    Tolerances tol;
    tol.length_mm = length;
    tol.offset_mm = offset;
    tol.position_mm = position;
    // Tested before the limits below, as a negative tolerance would pass those comparisons.
    // Written as a negation so that NaN is refused too.
    for (const double t : {length, offset, position})
        if (!(t >= 0) || !std::isfinite(t)) throw py::value_error("a tolerance is a number not below 0");
    // "uniform" assigns nothing and leaves the distribution that Tolerances starts with, so that
    // default must stay uniform.
    if (distribution == "normal") tol.distribution = ToleranceDistribution::normal;
    else if (distribution != "uniform") throw py::value_error("distribution: \"uniform\" or \"normal\"");
    if (samples < 1) throw py::value_error("samples: at least 1");
    const CutAntenna cut = cut_of(s);
    // The limits depend on the cut antenna, so they can be checked only once it exists. A
    // tolerance equal to its limit is refused as well.
    const ToleranceLimits limits = tolerance_limits(cut);
    if (!(length < limits.length_mm)) throw py::value_error("length: not below half the slot length");
    if (!(offset < limits.offset_mm)) throw py::value_error("offset: not below the room between the slot and the side wall");
    if (!(position < limits.position_mm)) throw py::value_error("position: not below a quarter of the slot spacing");
    if (samples > 1000000) throw py::value_error("samples: at most 1000000");
    // The settings made from the design also hold the required band, which is returned at the end;
    // constants and threads are put in afterwards.
    StudySettings settings = study_settings(s.design, samples, seed);
    settings.constants = constants_of(slot_q);
    settings.threads = threads;
    // Declared outside the block so that the result is still there when the GIL has been taken
    // again.
    ToleranceStudy st;
    {
        py::gil_scoped_release unlocked;
        st = run_tolerance_study(cut, tol, settings);
    }
    const auto n = static_cast<py::ssize_t>(samples);
    // Creating NumPy arrays needs the GIL, so this waits until the study is done.
    py::array_t<double> best(n), shift(n), s11(n), vswr(n), width(n);
    py::array_t<bool> meets(n), clipped(n);
    auto b = best.mutable_unchecked<1>();
    auto sh = shift.mutable_unchecked<1>();
    auto d = s11.mutable_unchecked<1>();
    auto v = vswr.mutable_unchecked<1>();
    auto w = width.mutable_unchecked<1>();
    auto m = meets.mutable_unchecked<1>();
    auto c = clipped.mutable_unchecked<1>();
    for (py::ssize_t i = 0; i < n; ++i) {
        const SampleFigures& x = st.samples[static_cast<std::size_t>(i)];
        b(i) = x.best_match_ghz;
        // From GHz to MHz, positive when the best match lies above the design frequency: 10.02
        // against 10.00 gives about 20.
        sh(i) = (x.best_match_ghz - s.design.freq_ghz) * 1000;
        d(i) = x.s11_f0_db;
        v(i) = x.vswr_f0;
        w(i) = x.bandwidth_mhz;
        m(i) = x.meets_required_band;
        c(i) = x.band_clipped;
    }
    py::dict out;
    out["best_match_ghz"] = best;
    out["best_match_shift_mhz"] = shift;
    out["s11_f0_db"] = s11;
    out["vswr_f0"] = vswr;
    out["bandwidth_mhz"] = width;
    out["meets_required_band"] = meets;
    out["band_clipped"] = clipped;
    out["required_band_ghz"] = py::make_tuple(settings.required_lo_ghz, settings.required_hi_ghz);
    return out;
}

// The slot table by column, as the CSV of `zelbo cutplan` has it: the
// numbers the stored floats, the sides as text.
py::dict cut_plan(const ScriptDesign& s) {
    // The floats are widened to double as they are, not passed through printed_number, so a stored
    // 1.27f arrives as 1.2699999809265137.
    const SlotTable t = slot_table(s.design);
    const auto n = static_cast<py::ssize_t>(t.slots.size());
    py::array_t<std::int64_t> slot(n), face(n);
    py::array_t<double> position(n), offset(n), length(n), width(n);
    py::list sides;
    for (py::ssize_t i = 0; i < n; ++i) {
        const CutSlot& c = t.slots[static_cast<std::size_t>(i)];
        slot.mutable_at(i) = c.number;
        face.mutable_at(i) = c.face;
        position.mutable_at(i) = c.position_mm;
        offset.mutable_at(i) = c.offset_mm;
        length.mutable_at(i) = c.length_mm;
        width.mutable_at(i) = c.width_mm;
        sides.append(slot_side_name(c.side));
    }
    py::dict out;
    out["slot"] = slot;
    out["face"] = face;
    out["position_mm"] = position;
    // The type is given because NumPy would make an empty list a float array, and because it keeps
    // the width the same for any mix of sides. Names longer than five characters would be cut.
    out["side"] = py::module_::import("numpy").attr("array")(sides, "dtype"_a = "U5");
    out["offset_mm"] = offset;
    out["length_mm"] = length;
    out["width_mm"] = width;
    return out;
}

// Looks the text up in the table of names and builds the error message from that same table, so a
// choice added there is both accepted and listed.
template <typename Choice, std::size_t N>
Choice keyword_choice(const std::array<ChoiceName<Choice>, N>& names, const char* keyword, const std::string& text) {
    if (const auto choice = choice_named(names, text)) return *choice;
    throw py::value_error(std::string(keyword) + ": " + choice_list(names) + ", not \"" + text + "\"");
}

// The three keywords are checked before the build switch, so a wrong one gives the same ValueError
// whether or not drawing support is built in.
py::bytes drawing(const ScriptDesign& s, const std::string& format, const std::string& ends, const std::string& paper) {
    const DrawingFormat f = keyword_choice(drawing_format_names, "format", format);
    DrawingOptions options;
    options.ends = keyword_choice(slot_end_names, "ends", ends);
    options.paper = keyword_choice(paper_size_names, "paper", paper);
#if ZELBO_HAVE_DRAWING
    // Read at each call, so the date in the options is that of the call and not of the
    // calculation.
    options.date = drawing_date(system_clock_reading());
    try {
        return py::bytes(cut_drawing(s.design, f, options));
    } catch (const DrawingTooLarge& size) {
        throw py::value_error(drawing_too_large_text(size));
    }
#else
    static_cast<void>(s);
    static_cast<void>(f);
    // pybind11 hands this to Python as a RuntimeError, distinct from the ValueError for wrong
    // arguments.
    throw std::runtime_error("this build of zelbo has no drawing support (it was built without cairo and dxflib)");
#endif
}

}  // namespace

}  // namespace zelbo

PYBIND11_MODULE(_zelbo, m) {
    using namespace zelbo;
    m.doc() = "The design engine of ZELBO (use the package zelbo, not this module).";


    // The module keeps the exception type; the translator, a plain
    // function, finds it there.
    py::exception<Refused>(m, "_Refused");
    // Handles Refused alone: any other exception leaves the try block again and pybind11 passes it
    // to the next translator.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const Refused& r) {
            // The lookup uses the full name, so the extension has to be importable as a part of
            // the package zelbo.
            const py::object refused_base = py::module_::import("zelbo._zelbo").attr("_Refused");
            py::object limit = r.limit ? py::object(printed_number(*r.limit)) : py::object(py::none());
            py::tuple args = py::make_tuple(r.field, r.reason, r.code, r.reason_en, limit);
            // Python spreads a tuple given as the value over the constructor's arguments, so the
            // exception's args holds the five items and not one tuple.
            PyErr_SetObject(refused_base.ptr(), args.ptr());
        }
    });

    // No constructor and no members are bound: Python gets such an object from calculate and can
    // merely hand it back to the functions below.
    py::class_<ScriptDesign>(m, "Calculated");
    m.def("cut_plan", &cut_plan, "The slot table by column.");
    m.def("drawing", &drawing, "The cut plan drawn: svg, pdf or dxf bytes.", py::arg("design"), py::arg("format"),
          py::arg("ends"), py::arg("paper"));
    m.def("calculate", &calculate, "The design for a dict of the entered values (floats, the pattern a str).");
    m.def("entered_values", &entered_value_list,
          "The entered values: (keyword, field name, the worked design's value, is a number), in the entry order.");
    m.def("entered_value_options", &entered_value_option_list,
          "The entered values as options: (keyword, unit, may be left out, value when left out), in the entry order.");
    m.def("values", &values, "Every value of a calculated design, in the order of zelbo calc --json.");
    m.def("refusal_codes", [] {
        py::list codes;
        for (const std::string_view c : refusal_codes()) codes.append(py::str(std::string(c)));
        return codes;
    });
    add_design_arrays(m);
    m.def("toml_text", [](const ScriptDesign& s) { return design_file_text(s.inputs); },
          "The design file of the entered values, as zelbo calc --toml writes it.");
    m.def(
        "report_inputs",
        [](const py::bytes& report) {
            // The bytes are copied with their length, so zero bytes inside do not end the text
            // early.
            const ReportReading r = read_report(std::string(report));
            if (!r.inputs) throw py::value_error("not a report of ZELBO: " + r.missing);
            py::dict out;
            // The keys are the keywords that calculate reads, so the dict can be handed straight
            // to it. Numbers go through printed_number and arrive as short decimals.
            for (const EnteredValueRow& row : entered_values()) {
                const std::string name(row.name);
                if (row.input)
                    out[name.c_str()] = printed_number((*r.inputs).*row.input);
                else
                    out[name.c_str()] = cp437_to_utf8(r.inputs->pattern_kind);
            }
            return out;
        },
        "The entered values of a report's bytes (code page 437 or UTF-8), by keyword.");
    m.def("result_lines", [](const ScriptDesign& s) { return result_lines(s.design); });
    m.def(
        "report_cp437",
        [](const ScriptDesign& s, bool printer) {
            // The report's bytes unchanged, whereas report below converts the same bytes to a str.
            // Both read the clock at the call, so two calls can differ in their time.
            return py::bytes(
                report_bytes(s.design, printer ? ReportKind::printer : ReportKind::file, system_clock_reading()));
        },
        py::arg("design"), py::arg("printer") = false);
    m.def(
        "report",
        [](const ScriptDesign& s, bool printer) {
            return cp437_to_utf8(
                report_bytes(s.design, printer ? ReportKind::printer : ReportKind::file, system_clock_reading()));
        },
        py::arg("design"), py::arg("printer") = false);
    m.def(
        "pattern",
        [](const ScriptDesign& s, float angle, float depth) {
            // The ranges are corrected as for the plot, so the samples match the curve that
            // plot_png draws for the same angle and depth.
            const PatternSamples p = pattern_samples(s.design, ranges_of(angle, depth));
            py::array_t<double> degrees(static_cast<py::ssize_t>(p.angle_deg.size()));
            py::array_t<double> levels(static_cast<py::ssize_t>(p.level_db.size()));
            auto d = degrees.mutable_unchecked<1>();
            auto l = levels.mutable_unchecked<1>();
            // Both arrays are filled by one index that runs over the angles, so pattern_samples
            // has to give as many levels as angles.
            for (std::size_t i = 0; i < p.angle_deg.size(); ++i) {
                d(static_cast<py::ssize_t>(i)) = p.angle_deg[i];
                l(static_cast<py::ssize_t>(i)) = p.level_db[i];
            }
            return py::make_tuple(degrees, levels);
        },
        py::arg("design"), py::arg("angle"), py::arg("depth"));
    m.def(
        "plot_png",
        [](const ScriptDesign& s, float angle, float depth, float lines, float background, float fill, int scale) {
            if (scale < 1 || scale > 8) throw py::value_error("scale: 1 to 8");
            // Empty when one of the three colours is out of range; the message then repeats all
            // three, as the result does not tell which one it was.
            const auto colours = plot_colours_of(lines, background, fill);
            if (!colours)
                throw py::value_error("colours: lines 0 to 15, background 0 to 63, field 0 to 255, not " +
                                      shortest_text(lines) + "," + shortest_text(background) + "," +
                                      shortest_text(fill));
            return py::bytes(plot_png(plot_frame(s.design, ranges_of(angle, depth), *colours), scale));
        },
        py::arg("design"), py::arg("angle"), py::arg("depth"), py::arg("lines"), py::arg("background"), py::arg("fill"),
        py::arg("scale"));
    // These arguments have no defaults, so the caller names or passes each one, with NaN as slot_q
    // for the model's own value.
    m.def("response", &response, py::arg("design"), py::arg("frequencies_ghz"), py::arg("slot_q"),
          py::arg("as_intended"));
    m.def("tolerance", &tolerance, py::arg("design"), py::arg("length"), py::arg("offset"), py::arg("position"),
          py::arg("samples"), py::arg("seed"), py::arg("distribution"), py::arg("threads"), py::arg("slot_q"));
    m.def("model_warning", &model_warning, py::arg("design"));
    // Exposed as attributes so that Python code can read the engine's values instead of repeating
    // the numbers.
    m.attr("fitted_slot_q") = fitted_slot_q;
    // The range the two factors of a tuned design must lie in.
    m.attr("slot_factor_range") = py::make_tuple(slot_factor_lowest, slot_factor_highest);
}
