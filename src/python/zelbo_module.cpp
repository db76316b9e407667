// The extension of the Python package zelbo: the design, its pattern, its
// report and its plot image, from the engine's face for scripts (script/),
// as the command line has them.  The package's __init__.py gives them their
// Python shape.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "text/cp437.h"
#include "terminal/system_clock.h"
#include "design/design_conditions.h"
#include "design/slot_table.h"
#include "drawing/drawing_options.h"
#include "script/cut_plan_outputs.h"
#if ZELBO_HAVE_DRAWING
#include "drawing/cut_drawing.h"
#endif
#include "script/design_fields.h"
#include "script/record_text.h"
#include "script/refusal_reason.h"
#include "script/script_outputs.h"

namespace py = pybind11;
using namespace pybind11::literals;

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
    if (const auto stored = single_precision(x)) return *stored;
    if (std::isnan(x)) throw py::value_error(name + ": not a number: nan");
    throw py::value_error(name + ": beyond the range of the numbers: " + std::string(py::str(py::float_(x))));
}

ScriptDesign calculate(const py::dict& given) {
    DesignInputs in;
    for (const EnteredValueRow& row : entered_values()) {
        const std::string name(row.name);
        const py::object value = given[name.c_str()];
        if (!row.input) {
            const std::string text = py::str(value);
            in.pattern_kind = pattern_answer(text);
            if (!is_pattern_answer(in.pattern_kind)) throw py::value_error("pattern: R or H, not \"" + text + "\"");
        } else {
            in.*row.input = entered_number(name, value.cast<double>());
        }
    }
    const EnteredDesign e = enter_design(in);
    if (e.refusal) {
        const RefusalText r = refusal_text(e);
        throw Refused{r.value_name, r.reason};
    }
    return ScriptDesign{in, e.design};
}

// Every value in the order of `zelbo calc --json`.
py::dict values(const ScriptDesign& s) {
    py::dict out;
    const auto number = [&](std::string_view name, float x) { out[py::str(std::string(name))] = x; };
    const auto text = [&](std::string_view name, const std::string& t) { out[py::str(std::string(name))] = t; };
    const auto flag = [&](std::string_view name, bool b) { out[py::str(std::string(name))] = b; };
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

PlotRanges ranges_of(float angle, float depth) { return plot_ranges_for(angle, depth); }

// The slot table by column, as the CSV of `zelbo cutplan` has it: the
// numbers the stored floats, the sides as text.
py::dict cut_plan(const ScriptDesign& s) {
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
    out["side"] = py::module_::import("numpy").attr("array")(sides, "dtype"_a = "U5");
    out["offset_mm"] = offset;
    out["length_mm"] = length;
    out["width_mm"] = width;
    return out;
}

template <typename Choice, std::size_t N>
Choice keyword_choice(const std::array<ChoiceName<Choice>, N>& names, const char* keyword, const std::string& text) {
    if (const auto choice = choice_named(names, text)) return *choice;
    throw py::value_error(std::string(keyword) + ": " + choice_list(names) + ", not \"" + text + "\"");
}

py::bytes drawing(const ScriptDesign& s, const std::string& format, const std::string& ends, const std::string& paper) {
    const DrawingFormat f = keyword_choice(drawing_format_names, "format", format);
    DrawingOptions options;
    options.ends = keyword_choice(slot_end_names, "ends", ends);
    options.paper = keyword_choice(paper_size_names, "paper", paper);
#if ZELBO_HAVE_DRAWING
    options.date = drawing_date(system_clock_reading());
    try {
        return py::bytes(cut_drawing(s.design, f, options));
    } catch (const DrawingTooLarge& size) {
        throw py::value_error(drawing_too_large_text(size));
    }
#else
    static_cast<void>(s);
    static_cast<void>(f);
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
    m.def("cut_plan", &cut_plan, "The slot table by column.");
    m.def("drawing", &drawing, "The cut plan drawn: svg, pdf or dxf bytes.", py::arg("design"), py::arg("format"),
          py::arg("ends"), py::arg("paper"));
    m.def("calculate", &calculate, "The design for a dict of the entered values (floats, the pattern a str).");
    m.def("entered_values", &entered_value_list,
          "The entered values: (keyword, field name, the worked design's value, is a number), in the entry order.");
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
