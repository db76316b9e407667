#include "script/row_columns.h"

#include <charconv>
#include <cmath>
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

void add(RowColumns& c, std::string_view name, ColumnKind kind, std::size_t index) {
    c.columns.push_back(RowColumn{std::string(name), kind, index, json_key(name)});
    if (kind == ColumnKind::refused || kind == ColumnKind::reason) c.needs_refusal_text = true;
}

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

void append_json_number(std::string& out, float x) {
    if (std::isfinite(x))
        append_number(out, x);
    else
        out += "null";
}

bool is_refusal_column(ColumnKind k) {
    return k == ColumnKind::refused || k == ColumnKind::reason || k == ColumnKind::code;
}

bool is_entered_column(ColumnKind k) {
    return k == ColumnKind::entered || k == ColumnKind::pattern || k == ColumnKind::inputs;
}

// The pattern answer, "R" or "H": the same in CP437 and UTF-8.
std::string_view pattern_text(const DesignInputs& in) { return in.pattern_kind; }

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
        if (derived[i].name == slot_kind_after) add(c, slot_kind_field_name, ColumnKind::slot_kind, 0);
    }
    const auto shown = shown_values();
    for (std::size_t i = 0; i < shown.size(); ++i) add(c, shown[i].name, ColumnKind::shown, i);
    const auto warnings = warning_fields();
    for (std::size_t i = 0; i < warnings.size(); ++i) add(c, warnings[i].name, ColumnKind::warning, i);
    add(c, "refused", ColumnKind::refused, 0);
    add(c, "reason", ColumnKind::reason, 0);
    add(c, "code", ColumnKind::code, 0);
    if (json) add(c, "inputs", ColumnKind::inputs, 0);
    return c;
}

RowColumns chosen_row_columns(std::string_view list, bool json) {
    const RowColumns all = all_row_columns(json);
    RowColumns c = with_input_keys();
    std::size_t start = 0;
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
        for (const RowColumn& col : c.columns)
            if (col.name == name) throw std::invalid_argument("--columns: \"" + std::string(name) + "\" twice");
        add(c, found->name, found->kind, found->index);
        start = comma + 1;
    }
    return c;
}

void append_json_row(std::string& out, const RowColumns& c, const DesignInputs& in, const EnteredDesign& e,
                     const RefusalText* refusal) {
    out += '{';
    bool first = true;
    const AntennaDesign& d = e.design;
    for (const RowColumn& col : c.columns) {
        if (e.refusal ? !(is_entered_column(col.kind) || is_refusal_column(col.kind)) : is_refusal_column(col.kind))
            continue;
        if (!first) out += ',';
        first = false;
        out += col.json_key;
        switch (col.kind) {
            case ColumnKind::entered: append_json_number(out, input_number(in, static_cast<EnteredValue>(col.index))); break;
            case ColumnKind::pattern: append_json_string(out, pattern_text(in)); break;
            case ColumnKind::derived: append_json_number(out, d.*derived_fields()[col.index].field); break;
            case ColumnKind::slot_kind: append_json_string(out, slot_kind_text(d)); break;
            case ColumnKind::shown: append_json_number(out, shown_values()[col.index].value(d)); break;
            case ColumnKind::warning: out += warning_fields()[col.index].value(d) ? "true" : "false"; break;
            case ColumnKind::refused: append_json_string(out, refusal->option); break;
            case ColumnKind::reason: append_json_string(out, refusal->reason); break;
            case ColumnKind::code: append_json_string(out, refusal_code(e).code); break;
            case ColumnKind::inputs: append_inputs(out, c, in); break;
        }
    }
    out += '}';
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
    bool first = true;
    const AntennaDesign& d = e.design;
    const bool refused = e.refusal.has_value();
    for (const RowColumn& col : c.columns) {
        if (!first) out += ',';
        first = false;
        const auto number = [&](float x) {
            if (std::isfinite(x)) append_number(out, x);
        };
        switch (col.kind) {
            case ColumnKind::entered: number(input_number(in, static_cast<EnteredValue>(col.index))); break;
            case ColumnKind::pattern: append_csv_field(out, pattern_text(in)); break;
            case ColumnKind::derived:
                if (!refused) number(d.*derived_fields()[col.index].field);
                break;
            case ColumnKind::slot_kind:
                if (!refused) append_csv_field(out, slot_kind_text(d));
                break;
            case ColumnKind::shown:
                if (!refused) number(shown_values()[col.index].value(d));
                break;
            case ColumnKind::warning: out += !refused && warning_fields()[col.index].value(d) ? "true" : "false"; break;
            case ColumnKind::refused:
                if (refused) append_csv_field(out, refusal->option);
                break;
            case ColumnKind::reason:
                if (refused) append_csv_field(out, refusal->reason);
                break;
            case ColumnKind::code:
                if (refused) out += refusal_code(e).code;
                break;
            case ColumnKind::inputs: break;
        }
    }
    out += "\r\n";
}

}  // namespace zelbo
