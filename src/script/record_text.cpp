#include "script/record_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "text/cp437.h"
#include "script/design_fields.h"

namespace zelbo {

void append_shortest(std::string& out, float x) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    out.append(buffer, end);
}

std::string shortest_text(float x) {
    std::string out;
    append_shortest(out, x);
    return out;
}

void append_json_string(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char ch : utf8) {
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += ch;
        }
    }
    out += '"';
}

void append_csv_field(std::string& out, std::string_view utf8) {
    const bool plain = std::none_of(utf8.begin(), utf8.end(),
                                    [](char ch) { return ch == ',' || ch == '"' || ch == '\r' || ch == '\n'; });
    if (plain) {
        out += utf8;
        return;
    }
    out += '"';
    for (const char ch : utf8) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

namespace {

void json_number(std::string& out, float x) {
    if (std::isfinite(x))
        append_shortest(out, x);
    else
        out += "null";
}

void json_key(std::string& out, std::string_view name) {
    append_json_string(out, name);
    out += ':';
}

template <typename Number, typename Text>
void each_entered(const DesignInputs& in, Number number, Text text) {
    each_entered_value(in, number, text);
}

template <typename Number, typename Text, typename Flag>
void each_computed(const AntennaDesign& d, Number number, Text text, Flag flag) {
    each_computed_value(d, number, text, flag);
}

}  // namespace

void append_json_design(std::string& out, const DesignInputs& in, const EnteredDesign& e, const RefusalText* refusal) {
    out += '{';
    bool first = true;
    auto key = [&](std::string_view name) {
        if (!first) out += ',';
        first = false;
        json_key(out, name);
    };
    auto number = [&](std::string_view name, float x) {
        key(name);
        json_number(out, x);
    };
    auto text = [&](std::string_view name, const std::string& t) {
        key(name);
        append_json_string(out, t);
    };
    auto flag = [&](std::string_view name, bool b) {
        key(name);
        out += b ? "true" : "false";
    };
    each_entered(in, number, text);
    if (refusal) {
        text("refused", refusal->value_name);
        text("reason", refusal->reason);
    } else {
        each_computed(e.design, number, text, flag);
        // A tuned design: the factors and the formulas' values beside the
        // tuned ones in slot_length_mm and offset_x_mm.
        if (in.length_factor != 1 || in.offset_factor != 1) {
            number("length_factor", in.length_factor);
            number("offset_factor", in.offset_factor);
            number("formula_slot_length_mm", e.formula_slot_length_mm);
            number("formula_offset_x_mm", e.formula_offset_x_mm);
        }
    }
    out += '}';
}

void append_csv_header(std::string& out) {
    bool first = true;
    auto name = [&](std::string_view n) {
        if (!first) out += ',';
        first = false;
        out += n;
    };
    each_entered(
        DesignInputs{}, [&](std::string_view n, float) { name(n); },
        [&](std::string_view n, const std::string&) { name(n); });
    each_computed(
        AntennaDesign{}, [&](std::string_view n, float) { name(n); },
        [&](std::string_view n, const std::string&) { name(n); }, [&](std::string_view n, bool) { name(n); });
    name("refused");
    name("reason");
    out += "\r\n";
}

void append_csv_design(std::string& out, const DesignInputs& in, const EnteredDesign& e, const RefusalText* refusal) {
    bool first = true;
    auto sep = [&] {
        if (!first) out += ',';
        first = false;
    };
    auto number = [&](std::string_view, float x) {
        sep();
        if (std::isfinite(x)) append_shortest(out, x);
    };
    auto text = [&](std::string_view, const std::string& t) {
        sep();
        append_csv_field(out, t);
    };
    each_entered(in, number, text);
    if (refusal) {
        // Every computed column empty: the slot kind, the record's fields,
        // the shown values and the warnings.
        out.append(1 + derived_fields().size() + shown_values().size() + warning_fields().size(), ',');
        sep();
        append_csv_field(out, refusal->value_name);
        sep();
        append_csv_field(out, refusal->reason);
    } else {
        each_computed(e.design, number, text, [&](std::string_view, bool b) {
            sep();
            out += b ? "true" : "false";
        });
        out += ",,";
    }
    out += "\r\n";
}

}  // namespace zelbo
