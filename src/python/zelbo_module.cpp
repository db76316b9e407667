// The extension of the Python package zelbo: the design, its pattern, its
// report and its plot image, from the engine's face for scripts (script/),
// as the command line has them.  The package's __init__.py gives them their
// Python shape.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>

#include <cmath>

#include "text/cp437.h"
#include "terminal/system_clock.h"
#include "design/design_conditions.h"
#include "script/design_fields.h"
#include "script/record_text.h"
#include "script/refusal_reason.h"
#include "script/script_outputs.h"

namespace py = pybind11;

namespace zelbo {

namespace {

// A calculated design: what was entered and the record.
struct ScriptDesign {
    DesignInputs inputs;
    AntennaDesign design;
};

// Raised as zelbo.DesignRefused(field, reason) by __init__.py.
struct Refused {
    std::string field;
    std::string reason;
};

// A number handed over as a Python float, stored as the dialogue stores an
// entered value: rounded once to single precision.  What lies beyond the
// single-precision range (or is no finite number) is refused, naming the
// keyword.
float entered_number(const std::string& name, double x) {
    // Halfway between the largest float and 2^128: from here on, the
    // rounding gives an infinity, which the dialogue reads as an overflow.
    constexpr double overflow_limit = 0x1.ffffffp+127;
    if (std::isnan(x)) throw py::value_error(name + ": not a number: nan");
    if (!(std::fabs(x) < overflow_limit))
        throw py::value_error(name + ": beyond the range of the numbers: " + std::string(py::str(py::float_(x))));
    return static_cast<float>(x);
}

ScriptDesign calculate(const py::dict& given) {
    DesignInputs in;
    for (const EnteredValue v : {EnteredValue::frequency, EnteredValue::wall, EnteredValue::width,
                                 EnteredValue::height, EnteredValue::foil, EnteredValue::permittivity,
                                 EnteredValue::bandwidth, EnteredValue::pattern, EnteredValue::slot_count}) {
        const std::string name(value_option_name(v));
        const py::object value = given[name.c_str()];
        if (v == EnteredValue::pattern) {
            const std::string text = py::str(value);
            in.pattern_kind = pattern_answer(text);
            if (!is_pattern_answer(in.pattern_kind)) throw py::value_error("pattern: R or H, not \"" + text + "\"");
        } else {
            input_number(in, v) = entered_number(name, value.cast<double>());
        }
    }
    const EnteredDesign e = enter_design(in);
    if (e.refusal) {
        const RefusalText r = refusal_text(e);
        throw Refused{r.option, r.reason};
    }
    return ScriptDesign{in, e.design};
}

// Every value in the order of `zelbo calc --json`.
py::dict values(const ScriptDesign& s) {
    py::dict out;
    for (const EnteredField& f : entered_fields_before_pattern()) out[f.name] = s.inputs.*f.value;
    out[pattern_field_name] = cp437_to_utf8(s.inputs.pattern_kind);
    out[slot_count_field.name] = s.inputs.slot_count;
    for (const RecordField& f : derived_fields()) {
        out[f.name] = s.design.*f.field;
        if (std::string_view(f.name) == slot_kind_after) out[slot_kind_field_name] = cp437_to_utf8(s.design.slot_kind);
    }
    for (const ShownValue& f : shown_values()) out[f.name] = f.value(s.design);
    for (const WarningField& f : warning_fields()) out[f.name] = f.value(s.design);
    return out;
}

PlotRanges ranges_of(float angle, float depth) { return plot_ranges_for(angle, depth); }

}  // namespace

}  // namespace zelbo

PYBIND11_MODULE(_zelbo, m) {
    using namespace zelbo;
    m.doc() = "The design engine of ZELBO (use the package zelbo, not this module).";

    // The module keeps the exception type; the translator, a plain
    // function, finds it there.
    py::exception<Refused>(m, "_Refused");
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const Refused& r) {
            const py::object refused_base = py::module_::import("zelbo._zelbo").attr("_Refused");
            py::tuple args = py::make_tuple(r.field, r.reason);
            PyErr_SetObject(refused_base.ptr(), args.ptr());
        }
    });

    py::class_<ScriptDesign>(m, "Calculated");
    m.def("calculate", &calculate, "The design for a dict of the entered values (floats, the pattern a str).");
    m.def("values", &values, "Every value of a calculated design, in the order of zelbo calc --json.");
    m.def("result_lines", [](const ScriptDesign& s) { return result_lines(s.design); });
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
            const PatternSamples p = pattern_samples(s.design, ranges_of(angle, depth));
            py::array_t<double> degrees(static_cast<py::ssize_t>(p.angle_deg.size()));
            py::array_t<double> levels(static_cast<py::ssize_t>(p.level_db.size()));
            auto d = degrees.mutable_unchecked<1>();
            auto l = levels.mutable_unchecked<1>();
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
            const auto colours = plot_colours_of(lines, background, fill);
            if (!colours)
                throw py::value_error("colours: lines 0 to 15, background 0 to 63, field 0 to 255, not " +
                                      shortest_text(lines) + "," + shortest_text(background) + "," +
                                      shortest_text(fill));
            return py::bytes(plot_png(plot_frame(s.design, ranges_of(angle, depth), *colours), scale));
        },
        py::arg("design"), py::arg("angle"), py::arg("depth"), py::arg("lines"), py::arg("background"), py::arg("fill"),
        py::arg("scale"));
}
