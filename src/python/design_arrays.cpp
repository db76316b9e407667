#include "python/design_arrays.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "design/design_steps.h"
#include "design/record_fields.h"
#include "design/refusal_codes.h"
#include "python/column_memory.h"
#include "script/design_fields.h"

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

// A column of texts as NumPy holds a str array: each row `width` UCS-4
// code points, padded with zeros; the texts it takes given as a table.  The
// column starts all zeros (new_column), so an empty text is not written.
struct TextColumn {
    std::uint32_t* data = nullptr;
    std::size_t width = 0;
    std::vector<std::uint32_t> table;  // one row of `width` per text
    std::vector<std::uint8_t> empty;   // of each text, 1 where it is ""

    void put(std::size_t row, std::size_t text) const {
        if (empty[text]) return;
        const std::uint32_t* from = table.data() + text * width;
        std::uint32_t* to = data + row * width;
        for (std::size_t k = 0; k < width; ++k) to[k] = from[k];
    }
};

// The table of texts (Python str) and the NumPy type that holds them all,
// as numpy.array(texts) chooses it.
std::pair<TextColumn, py::dtype> text_column(const py::sequence& texts) {
    std::vector<std::u32string> all;
    for (const py::handle t : texts) {
        std::u32string wide;
        const py::object ucs4 = py::reinterpret_borrow<py::str>(t).attr("encode")("utf-32-le");
        const std::string bytes = ucs4.cast<std::string>();
        wide.resize(bytes.size() / 4);
        std::memcpy(wide.data(), bytes.data(), wide.size() * 4);
        all.push_back(wide);
    }
    TextColumn c;
    for (const std::u32string& w : all) c.width = std::max(c.width, w.size());
    c.width = std::max<std::size_t>(c.width, 1);
    c.table.assign(all.size() * c.width, 0);
    for (std::size_t k = 0; k < all.size(); ++k) {
        std::copy(all[k].begin(), all[k].end(), c.table.begin() + k * c.width);
        c.empty.push_back(all[k].empty());
    }
    // NumPy's str type of that many code points, in this machine's order.
    py::dtype type("U" + std::to_string(c.width));
    return {std::move(c), type};
}

// Where each row's results go: one column per computed number and warning,
// and the texts.
struct Columns {
    std::vector<const EnteredValueRow*> rows;  // entered_numbers()
    std::vector<const float*> in;              // their arrays
    const std::uint8_t* pattern;   // 1 "H", otherwise "R"
    std::vector<float*> derived;   // derived_fields()
    std::vector<float*> shown;     // shown_values()
    std::vector<bool*> warnings;   // warning_fields()
    TextColumn pattern_kind;       // "R", "H"
    TextColumn slot_kind;          // "" refused, double slots, single slots
    TextColumn code;               // "" computed, then refusal_codes()
    TextColumn field;              // "" computed, then the EnteredValue refused
};

// The rows from `first` to `last`, a block at a time: the entered values of
// a block read column by column, each row entered into one kept result and
// its values put into a block of rows, and the block then written column by
// column, so that no row touches every column in turn.
void compute_rows(const Columns& c, std::size_t first, std::size_t last) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr std::size_t block = 256;
    const auto derived = derived_fields();
    const auto shown = shown_values();
    const auto warnings = warning_fields();
    const std::size_t numbers = derived.size() + shown.size();
    const std::size_t inputs = c.rows.size();
    std::vector<float> entered(block * inputs);
    std::vector<float> values(block * numbers);
    std::vector<std::uint8_t> flags(block * warnings.size());
    struct Texts {
        std::size_t slot_kind, code, field;
    };
    std::vector<Texts> texts(block);
    DesignInputs in;
    EnteredDesign e;
    for (std::size_t from = first; from < last; from += block) {
        const std::size_t n = std::min(block, last - from);
        for (std::size_t k = 0; k < inputs; ++k)
            for (std::size_t j = 0; j < n; ++j) entered[j * inputs + k] = c.in[k][from + j];
        for (std::size_t j = 0; j < n; ++j) {
            for (std::size_t k = 0; k < inputs; ++k) in.*c.rows[k]->input = entered[j * inputs + k];
            const char* pattern = c.pattern[from + j] == 1 ? "H" : "R";
            if (in.pattern_kind != pattern) in.pattern_kind = pattern;
            enter_design_into(e, in);
            float* row = &values[j * numbers];
            if (e.refusal) {
                std::fill(row, row + numbers, nan);
                for (std::size_t k = 0; k < warnings.size(); ++k) flags[j * warnings.size() + k] = false;
                texts[j] = {0, refusal_code_index(*e.refusal) + 1, static_cast<std::size_t>(e.refusal->value) + 1};
                continue;
            }
            const AntennaDesign& d = e.design;
            for (std::size_t k = 0; k < derived.size(); ++k) row[k] = d.*derived[k].field;
            for (std::size_t k = 0; k < shown.size(); ++k) row[derived.size() + k] = shown[k].value(d);
            for (std::size_t k = 0; k < warnings.size(); ++k) flags[j * warnings.size() + k] = warnings[k].value(d);
            texts[j] = {d.slot_kind == "Doppelschlitze" ? 1u : 2u, 0, 0};
        }
        for (std::size_t k = 0; k < derived.size(); ++k)
            for (std::size_t j = 0; j < n; ++j) c.derived[k][from + j] = values[j * numbers + k];
        for (std::size_t k = 0; k < shown.size(); ++k)
            for (std::size_t j = 0; j < n; ++j) c.shown[k][from + j] = values[j * numbers + derived.size() + k];
        for (std::size_t k = 0; k < warnings.size(); ++k)
            for (std::size_t j = 0; j < n; ++j)
                if (flags[j * warnings.size() + k]) c.warnings[k][from + j] = true;
        for (std::size_t j = 0; j < n; ++j) c.pattern_kind.put(from + j, c.pattern[from + j] == 1 ? 1 : 0);
        for (std::size_t j = 0; j < n; ++j) c.slot_kind.put(from + j, texts[j].slot_kind);
        for (std::size_t j = 0; j < n; ++j) c.code.put(from + j, texts[j].code);
        for (std::size_t j = 0; j < n; ++j) c.field.put(from + j, texts[j].field);
    }
}

// The rows on `threads` threads (fewer for few rows: a thread is worth
// starting for some thousands of designs), each taking the next part of
// the rows as it gets done with one, so that a thread held up on a busy
// machine holds up no more than its part.
void compute_all(const Columns& c, std::size_t rows, unsigned threads) {
    constexpr std::size_t least_rows_per_thread = 4096;
    constexpr std::size_t part_rows = 16384;
    const std::size_t useful = std::max<std::size_t>(1, rows / least_rows_per_thread);
    const std::size_t n = std::clamp<std::size_t>(threads, 1, std::min<std::size_t>(useful, 256));
    if (n == 1) {
        compute_rows(c, 0, rows);
        return;
    }
    // At least a few parts per thread, and none below a thread's share.
    const std::size_t part = std::clamp<std::size_t>(rows / (n * 4), least_rows_per_thread, part_rows);
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failures(n);
    {
        std::vector<std::jthread> workers;
        workers.reserve(n);
        for (std::size_t t = 0; t < n; ++t) {
            workers.emplace_back([&c, &next, &failure = failures[t], rows, part] {
                try {
                    for (std::size_t first; (first = next.fetch_add(part)) < rows;)
                        compute_rows(c, first, std::min(rows, first + part));
                } catch (...) {
                    failure = std::current_exception();
                    next = rows;
                }
            });
        }
    }
    for (const std::exception_ptr& f : failures)
        if (f) std::rethrow_exception(f);
}

using FloatArray = py::array_t<float, py::array::c_style>;

// texts: the tuples of the text columns (pattern_kind, slot_kind, refused,
// refused_field), each led by the text of its index 0 as compute_rows puts
// them.
py::dict designs(const py::list& numbers, const py::array_t<std::uint8_t, py::array::c_style>& pattern,
                 unsigned threads, const py::dict& texts) {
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
    const py::dtype float_type = py::dtype::of<float>();
    py::dict computed;
    for (const RecordField& f : derived_fields()) {
        py::array a = new_column(float_type, rows);
        c.derived.push_back(static_cast<float*>(a.mutable_data()));
        computed[f.name] = a;
    }
    for (const ShownValue& f : shown_values()) {
        py::array a = new_column(float_type, rows);
        c.shown.push_back(static_cast<float*>(a.mutable_data()));
        computed[f.name] = a;
    }
    for (const WarningField& f : warning_fields()) {
        py::array a = new_column(py::dtype::of<bool>(), rows);
        c.warnings.push_back(static_cast<bool*>(a.mutable_data()));
        computed[f.name] = a;
    }
    py::dict out;
    const auto text = [&](const char* name, TextColumn& column) {
        auto [table, type] = text_column(texts[name].cast<py::sequence>());
        column = std::move(table);
        py::array a = new_column(type, rows);
        column.data = static_cast<std::uint32_t*>(a.mutable_data());
        out[name] = a;
    };
    text("pattern_kind", c.pattern_kind);
    text("slot_kind", c.slot_kind);
    text("refused", c.code);
    text("refused_field", c.field);
    {
        const py::gil_scoped_release unlocked;
        compute_all(c, rows, threads);
    }
    out["computed"] = computed;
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
    m.def("designs", &designs, py::arg("numbers"), py::arg("pattern"), py::arg("threads"), py::arg("texts"),
          "Many designs: the entered numbers as float32 arrays of one length (in the order of entered_values), "
          "the pattern as uint8 (1 H, 0 R), the texts of the text columns by name; the computed values and "
          "the texts as arrays.");
    m.def(
        "column",
        [](const py::dtype& dtype, std::size_t count) { return new_column(dtype, count); }, py::arg("dtype"),
        py::arg("count"), "A one-dimensional array of count zero items of dtype, in memory of its own.");
    m.def("design_names", &design_names);
    m.def("value_keywords", &value_keywords);
}

}  // namespace zelbo
