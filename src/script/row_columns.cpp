/*
 * Makes lists of columns and writes designs as JSON objects or CSV lines from them. A column
 * carries its finished JSON key, its kind and an index whose meaning depends on the kind; the row
 * functions switch on the kind to fetch the value, so one list can serve many rows. Rows pass
 * through a RowWriter, which has to be flushed at the end. For a refused design JSON leaves out
 * the computed columns, while CSV keeps a cell for every column.
 */
#include "script/row_columns.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "design/record_fields.h"
#include "design/refusal_codes.h"
#include "script/design_fields.h"
#include "script/record_text.h"

namespace zelbo {

namespace {

std::string json_key(std::string_view name) {
    std::string key;
    append_json_string(key, name);
    key += ':';
    return key;
}

// The index is an EnteredValue for entered columns and a position in derived_fields(),
// shown_values() or warning_fields() for those kinds; elsewhere it is not used to fetch anything.
// The member pointer is looked up here, so that writing a row needs no search in the table.
void add(RowColumns& c, std::string_view name, ColumnKind kind, std::size_t index) {
    float DesignInputs::*input = nullptr;
    if (kind == ColumnKind::entered) input = entered_value(static_cast<EnteredValue>(index)).input;
    c.columns.push_back(RowColumn{std::string(name), kind, index, json_key(name), input});
    // Tells the caller that rows of refused designs need a RefusalText. The code column does not,
    // as its text comes from refusal_code.
    if (kind == ColumnKind::refused || kind == ColumnKind::reason) c.needs_refusal_text = true;
}

// Every list starts here, because append_inputs takes its keys by position from input_keys, in the
// order of entered_values().
RowColumns with_input_keys() {
    RowColumns c;
    for (const EnteredValueRow& row : entered_values()) c.input_keys.push_back(json_key(row.name));
    return c;
}

void append_number(std::string& out, float x) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    out.append(buffer, end);
}

// JSON has no infinity or NaN, so such values become null.
void append_json_number(std::string& out, float x) {
    if (std::isfinite(x))
        append_number(out, x);
    else
        out += "null";
}

// A row is made in a buffer on the stack and added to the output a few
// hundred bytes at a time, not a call per number or comma; texts that may
// need escaping go through the output itself.
class RowWriter {
public:
    explicit RowWriter(std::string& out) : out_(out) {}
    void put(char ch) {
        if (p_ == buffer_ + sizeof buffer_) flush();
        *p_++ = ch;
    }
    void put(std::string_view s) {
        // A text that does not fit the rest of the buffer first sends off what is waiting. One
        // longer than the whole buffer then goes straight to the output, still in order.
        if (s.size() > room()) {
            flush();
            if (s.size() > sizeof buffer_) {
                out_.append(s);
                return;
            }
        }
        std::memcpy(p_, s.data(), s.size());
        p_ += s.size();
    }
    void number(float x) {
        // 32 characters are more than the shortest form of any float needs, so the result of
        // to_chars is used without an error test.
        if (room() < 32) flush();
        p_ = std::to_chars(p_, p_ + 32, x).ptr;
    }
    void json_number(float x) {
        if (std::isfinite(x))
            number(x);
        else
            put("null");
    }
    // The output itself, for a text to escape (what was put stays in order).
    std::string& out() {
        // The buffered part has to go out first, or the text added directly would stand before it.
        // Call this afresh for each text and do not keep the reference across a put.
        flush();
        return out_;
    }
    // No destructor does this: a row function that returned without it would lose the end of its
    // row.
    void flush() {
        out_.append(buffer_, p_);
        p_ = buffer_;
    }

private:
    std::size_t room() const { return static_cast<std::size_t>(buffer_ + sizeof buffer_ - p_); }
    std::string& out_;
    char buffer_[1024];
    char* p_ = buffer_;
};

bool is_refusal_column(ColumnKind k) {
    return k == ColumnKind::refused || k == ColumnKind::reason || k == ColumnKind::code;
}

bool is_entered_column(ColumnKind k) {
    return k == ColumnKind::entered || k == ColumnKind::pattern || k == ColumnKind::inputs;
}

// The pattern answer, "R" or "H": the same in CP437 and UTF-8.
std::string_view pattern_text(const DesignInputs& in) { return in.pattern_kind; }

// Writes the entered values as a nested object, with the plain names of the table as keys, not the
// field names that the columns use.
void append_inputs(std::string& out, const RowColumns& c, const DesignInputs& in) {
    out += '{';
    const auto rows = entered_values();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out += ',';
        out += c.input_keys[i];
        if (rows[i].input)
            append_json_number(out, in.*rows[i].input);
        else
            append_json_string(out, pattern_text(in));
    }
    // A tuned design's factors, so that the inputs make the same design again.
    for (const SlotFactorRow& row : slot_factor_rows) {
        // Factors of exactly 1 are left out, as in the design file.
        if (in.*row.input == 1) continue;
        out += ',';
        append_json_string(out, row.name);
        out += ':';
        append_json_number(out, in.*row.input);
    }
    out += '}';
}

// The UTF-8 of the record's slot kind: "Doppelschlitze" and
// "Einzelschlitze" are ASCII.
std::string_view slot_kind_text(const AntennaDesign& d) { return d.slot_kind; }

}  // namespace

RowColumns all_row_columns(bool json) {
    RowColumns c = with_input_keys();
    for (const EnteredValueRow& row : entered_values())
        add(c, row.field_name, row.input ? ColumnKind::entered : ColumnKind::pattern,
            static_cast<std::size_t>(row.value));
    const auto derived = derived_fields();
    for (std::size_t i = 0; i < derived.size(); ++i) {
        add(c, derived[i].name, ColumnKind::derived, i);
        // Puts the slot kind at the same place as each_computed_value does, behind the field named
        // by slot_kind_after.
        if (derived[i].name == slot_kind_after) add(c, slot_kind_field_name, ColumnKind::slot_kind, 0);
    }
    const auto shown = shown_values();
    for (std::size_t i = 0; i < shown.size(); ++i) add(c, shown[i].name, ColumnKind::shown, i);
    const auto warnings = warning_fields();
    for (std::size_t i = 0; i < warnings.size(); ++i) add(c, warnings[i].name, ColumnKind::warning, i);
    add(c, "refused", ColumnKind::refused, 0);
    add(c, "reason", ColumnKind::reason, 0);
    add(c, "code", ColumnKind::code, 0);
    // The nested object exists only in JSON; CSV has each entered value as a column.
    if (json) add(c, "inputs", ColumnKind::inputs, 0);
    return c;
}

RowColumns chosen_row_columns(std::string_view list, bool json) {
    const RowColumns all = all_row_columns(json);
    RowColumns c = with_input_keys();
    std::size_t start = 0;
    // The test is <= so that an empty list, or the nothing behind a final comma, is still looked
    // up as a name. For "a,b" start takes the values 0 and 2, then 4, which is past the size of 3
    // and ends the loop.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, comma - start);
        const RowColumn* found = nullptr;
        for (const RowColumn& col : all.columns)
            if (col.name == name) found = &col;
        if (!found) {
            std::string why = "--columns: no column \"" + std::string(name) + "\"";
            if (name == "inputs") why += " in CSV (the entered values are columns of their own)";
            throw std::invalid_argument(why);
        }
        // A name given twice would put the same key twice into a JSON object.
        for (const RowColumn& col : c.columns)
            if (col.name == name) throw std::invalid_argument("--columns: \"" + std::string(name) + "\" twice");
        // Added anew under the chosen order, so needs_refusal_text is set only if a chosen column
        // needs it; in the full list it is set in any case.
        add(c, found->name, found->kind, found->index);
        start = comma + 1;
    }
    return c;
}

void append_json_row(std::string& out, const RowColumns& c, const DesignInputs& in, const EnteredDesign& e,
                     const RefusalText* refusal) {
    RowWriter w(out);
    w.put('{');
    bool first = true;
    const AntennaDesign& d = e.design;
    for (const RowColumn& col : c.columns) {
        // A refused design shows its entered values and the refusal, an accepted one everything
        // but the refusal. Skipped columns leave before first is cleared, so they never cause a
        // stray comma.
        if (e.refusal ? !(is_entered_column(col.kind) || is_refusal_column(col.kind)) : is_refusal_column(col.kind))
            continue;
        if (!first) w.put(',');
        first = false;
        w.put(col.json_key);
        switch (col.kind) {
            case ColumnKind::entered: w.json_number(in.*col.input); break;
            // The pattern ("R", "H") and the slot kind ("Doppelschlitze",
            // "Einzelschlitze") hold nothing to escape.
            case ColumnKind::pattern:
                w.put('"');
                w.put(pattern_text(in));
                w.put('"');
                break;
            case ColumnKind::derived: w.json_number(d.*derived_fields()[col.index].field); break;
            case ColumnKind::slot_kind:
                w.put('"');
                w.put(slot_kind_text(d));
                w.put('"');
                break;
            case ColumnKind::shown: w.json_number(shown_values()[col.index].value(d)); break;
            case ColumnKind::warning: w.put(warning_fields()[col.index].value(d) ? "true" : "false"); break;
            // The refusal text is read without a test: for a refused design it must not be null
            // when this column or the reason is in the list.
            case ColumnKind::refused: append_json_string(w.out(), refusal->value_name); break;
            case ColumnKind::reason: append_json_string(w.out(), refusal->reason); break;
            case ColumnKind::code: append_json_string(w.out(), refusal_code(e).code); break;
            case ColumnKind::inputs: append_inputs(w.out(), c, in); break;
        }
    }
    w.put('}');
    w.flush();
}

void append_csv_header(std::string& out, const RowColumns& c) {
    bool first = true;
    for (const RowColumn& col : c.columns) {
        if (!first) out += ',';
        first = false;
        out += col.name;
    }
    out += "\r\n";
}

void append_csv_row(std::string& out, const RowColumns& c, const DesignInputs& in, const EnteredDesign& e,
                    const RefusalText* refusal) {
    // A text column without a text holds "-", not an empty cell: a reader
    // such as pandas takes a block of empty cells for missing numbers, and a
    // column that is numbers in one block and texts in the next for mixed.
    constexpr std::string_view no_text = "-";
    RowWriter w(out);
    bool first = true;
    const AntennaDesign& d = e.design;
    const bool refused = e.refusal.has_value();
    for (const RowColumn& col : c.columns) {
        if (!first) w.put(',');
        first = false;
        // A number that is not finite leaves its cell empty, where JSON has null.
        const auto number = [&](float x) {
            if (std::isfinite(x)) w.number(x);
        };
        switch (col.kind) {
            case ColumnKind::entered: number(in.*col.input); break;
            // The pattern and the slot kind hold no comma, quote or line end.
            case ColumnKind::pattern: w.put(pattern_text(in)); break;
            case ColumnKind::derived:
                // The record of a refused design is not read for computed values; the cell stays
                // empty but its comma is written, so each row has as many cells as the header.
                if (!refused) number(d.*derived_fields()[col.index].field);
                break;
            case ColumnKind::slot_kind: w.put(refused ? no_text : slot_kind_text(d)); break;
            case ColumnKind::shown:
                if (!refused) number(shown_values()[col.index].value(d));
                break;
            // The refusal is tested first, so the warning is not worked out on a refused design;
            // the cell then says "false" and the column keeps to two values.
            case ColumnKind::warning: w.put(!refused && warning_fields()[col.index].value(d) ? "true" : "false"); break;
            case ColumnKind::refused:
                if (refused)
                    append_csv_field(w.out(), refusal->value_name);
                else
                    w.put(no_text);
                break;
            case ColumnKind::reason:
                if (refused)
                    append_csv_field(w.out(), refusal->reason);
                else
                    w.put(no_text);
                break;
            case ColumnKind::code: w.put(refused ? std::string_view(refusal_code(e).code) : no_text); break;
            // Lists made for CSV do not hold this column; in any other list its cell stays empty.
            case ColumnKind::inputs: break;
        }
    }
    w.put("\r\n");
    w.flush();
}

}  // namespace zelbo
