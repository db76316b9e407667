#include "python/design_arrays.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "design/design_steps.h"
#include "design/record_fields.h"
#include "design/refusal_codes.h"
#include "script/design_fields.h"
#include "script/refusal_reason.h"

namespace py = pybind11;

namespace zelbo {

namespace {

// The entered numbers, in the table's order (the pattern apart): the order
// in which the package hands over their arrays.
std::vector<const EnteredValueRow*> entered_numbers() {
    std::vector<const EnteredValueRow*> rows;
    for (const EnteredValueRow& row : entered_values())
        if (row.input) rows.push_back(&row);
    return rows;
}

// Where each row's results go: one column per computed number and warning.
struct Columns {
    std::vector<const EnteredValueRow*> rows;  // entered_numbers()
    std::vector<const float*> in;              // their arrays
    const std::uint8_t* pattern;   // 1 "H", otherwise "R"
    std::vector<float*> derived;   // derived_fields()
    std::vector<float*> shown;     // shown_values()
    std::vector<bool*> warnings;   // warning_fields()
    std::uint8_t* slot_kind;       // 0 refused, 1 double slots, 2 single slots
    std::int16_t* code;            // -1 computed, else the index in refusal_codes()
    std::int8_t* field;            // -1 computed, else the EnteredValue refused
};

std::int16_t code_index(std::string_view code) {
    const auto codes = refusal_codes();
    return static_cast<std::int16_t>(std::find(codes.begin(), codes.end(), code) - codes.begin());
}

void compute_rows(const Columns& c, std::size_t first, std::size_t last) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    DesignInputs in;
    for (std::size_t i = first; i < last; ++i) {
        for (std::size_t k = 0; k < c.rows.size(); ++k) in.*c.rows[k]->input = c.in[k][i];
        in.pattern_kind = c.pattern[i] == 1 ? "H" : "R";
        const EnteredDesign e = enter_design(in);
        const AntennaDesign& d = e.design;
        if (e.refusal) {
            for (float* col : c.derived) col[i] = nan;
            for (float* col : c.shown) col[i] = nan;
            for (bool* col : c.warnings) col[i] = false;
            c.slot_kind[i] = 0;
            c.code[i] = code_index(refusal_code(e).code);
            c.field[i] = static_cast<std::int8_t>(e.refusal->value);
            continue;
        }
        const auto derived = derived_fields();
        for (std::size_t k = 0; k < derived.size(); ++k) c.derived[k][i] = d.*derived[k].field;
        const auto shown = shown_values();
        for (std::size_t k = 0; k < shown.size(); ++k) c.shown[k][i] = shown[k].value(d);
        const auto warnings = warning_fields();
        for (std::size_t k = 0; k < warnings.size(); ++k) c.warnings[k][i] = warnings[k].value(d);
        c.slot_kind[i] = d.slot_kind == "Doppelschlitze" ? 1 : 2;
        c.code[i] = -1;
        c.field[i] = -1;
    }
}

// The rows on `threads` threads (fewer for few rows: a thread is worth
// starting for some thousands of designs).
void compute_all(const Columns& c, std::size_t rows, unsigned threads) {
    constexpr std::size_t least_rows_per_thread = 4096;
    const std::size_t useful = std::max<std::size_t>(1, rows / least_rows_per_thread);
    const std::size_t n = std::clamp<std::size_t>(threads, 1, std::min<std::size_t>(useful, 256));
    if (n == 1) {
        compute_rows(c, 0, rows);
        return;
    }
    std::vector<std::exception_ptr> failures(n);
    {
        std::vector<std::jthread> workers;
        workers.reserve(n);
        for (std::size_t t = 0; t < n; ++t) {
            const std::size_t first = rows * t / n;
            const std::size_t last = rows * (t + 1) / n;
            workers.emplace_back([&c, &failure = failures[t], first, last] {
                try {
                    compute_rows(c, first, last);
                } catch (...) {
                    failure = std::current_exception();
                }
            });
        }
    }
    for (const std::exception_ptr& f : failures)
        if (f) std::rethrow_exception(f);
}

using FloatArray = py::array_t<float, py::array::c_style>;

py::dict designs(const py::list& numbers, const py::array_t<std::uint8_t, py::array::c_style>& pattern,
                 unsigned threads) {
    Columns c;
    c.rows = entered_numbers();
    if (numbers.size() != c.rows.size()) throw py::value_error("designs: an array for each entered number expected");
    const auto rows = static_cast<std::size_t>(pattern.size());
    std::vector<FloatArray> inputs;
    for (const py::handle h : numbers) {
        inputs.push_back(h.cast<FloatArray>());
        if (static_cast<std::size_t>(inputs.back().size()) != rows)
            throw py::value_error("designs: the arrays differ in length");
        c.in.push_back(inputs.back().data());
    }
    c.pattern = pattern.data();
    const auto column = [rows] { return FloatArray(static_cast<py::ssize_t>(rows)); };
    py::dict out;
    py::dict computed;
    std::vector<FloatArray> keep;
    for (const RecordField& f : derived_fields()) {
        FloatArray a = column();
        c.derived.push_back(a.mutable_data());
        computed[f.name] = a;
    }
    for (const ShownValue& f : shown_values()) {
        FloatArray a = column();
        c.shown.push_back(a.mutable_data());
        computed[f.name] = a;
    }
    for (const WarningField& f : warning_fields()) {
        py::array_t<bool> a(static_cast<py::ssize_t>(rows));
        c.warnings.push_back(a.mutable_data());
        computed[f.name] = a;
    }
    py::array_t<std::uint8_t> slot_kind(static_cast<py::ssize_t>(rows));
    py::array_t<std::int16_t> code(static_cast<py::ssize_t>(rows));
    py::array_t<std::int8_t> field(static_cast<py::ssize_t>(rows));
    c.slot_kind = slot_kind.mutable_data();
    c.code = code.mutable_data();
    c.field = field.mutable_data();
    {
        const py::gil_scoped_release unlocked;
        compute_all(c, rows, threads);
    }
    out["computed"] = computed;
    out["slot_kind"] = slot_kind;
    out["code"] = code;
    out["field"] = field;
    return out;
}

// The names of the values in the order of `zelbo calc --json`, the entered
// ones under the keywords' order.
py::list design_names() {
    py::list names;
    for (const EnteredValueRow& row : entered_values()) names.append(std::string(row.field_name));
    for (const RecordField& f : derived_fields()) {
        names.append(f.name);
        if (std::string_view(f.name) == slot_kind_after) names.append(std::string(slot_kind_field_name));
    }
    for (const ShownValue& f : shown_values()) names.append(f.name);
    for (const WarningField& f : warning_fields()) names.append(f.name);
    return names;
}

// The keyword of each EnteredValue, in its order.
py::list value_keywords() {
    py::list names;
    for (const EnteredValueRow& row : entered_values()) names.append(std::string(row.name));
    return names;
}

}  // namespace

void add_design_arrays(py::module_& m) {
    m.def("designs", &designs, py::arg("numbers"), py::arg("pattern"), py::arg("threads"),
          "Many designs: the entered numbers as float32 arrays of one length (in the order of entered_values), "
          "the pattern as uint8 (1 H, 0 R); the computed values as arrays.");
    m.def("design_names", &design_names);
    m.def("value_keywords", &value_keywords);
}

}  // namespace zelbo
