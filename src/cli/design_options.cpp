#include "cli/design_options.h"

#include <CLI/CLI.hpp>
#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "console/number_forms.h"
#include "design/design_conditions.h"
#include "script/refusal_reason.h"
#include "cli/toml_guard.h"

namespace zelbo {

namespace {

using V = EnteredValue;

constexpr DesignOption options[design_option_count] = {
    {V::frequency, "centre frequency in GHz"},
    {V::wall, "wall thickness of the waveguide in mm"},
    {V::width, "outer broad side of the waveguide in mm"},
    {V::height, "outer height of the waveguide in mm"},
    {V::foil, "thickness of the cover foil in mm (none: 0, the default)"},
    {V::permittivity, "relative permittivity of the foil (none: 1, the default)"},
    {V::bandwidth, "required bandwidth in MHz"},
    {V::pattern, "R (omnidirectional, double slots) or H (sector/half-round, single slots)"},
    {V::slot_count, "number of slots"},
};

std::size_t index_of(EnteredValue v) { return static_cast<std::size_t>(v); }

std::string option_label(EnteredValue v) { return "--" + std::string(value_option_name(v)); }

// A TOML number as the text it would have been typed as.
std::string number_text(const toml::node& node) {
    char buffer[40];
    if (const auto i = node.value_exact<std::int64_t>()) {
        return std::to_string(*i);
    }
    const double x = *node.value_exact<double>();
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::span<const DesignOption> design_options() { return options; }

void add_design_options(CLI::App& app, DesignOptionTexts& texts) {
    for (const DesignOption& o : options) {
        const std::string name = option_label(o.value);
        auto& given = texts.given[index_of(o.value)];
        app.add_option_function<std::string>(
               name, [&given](const std::string& text) { given = text; }, o.help)
            ->type_name(o.value == V::pattern ? "R|H" : "NUMBER")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    app.add_option_function<std::string>(
           "--design", [&texts](const std::string& path) { texts.design_file = path; },
           "TOML file with the design values (the same names without dashes)")
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

float option_number(std::string_view option, std::string_view text) {
    const bool blank = std::all_of(text.begin(), text.end(), [](char ch) { return ch == ' ' || ch == '\t'; });
    const NumberReading reading = blank ? NumberReading{} : read_number_line(text);
    if (reading.status == NumberReading::Status::invalid)
        throw UsageError{std::string(option) + ": not a number: \"" + std::string(text) + "\""};
    if (reading.status == NumberReading::Status::overflow || !std::isfinite(reading.value))
        throw UsageError{std::string(option) + ": beyond the range of the numbers: " + std::string(text)};
    return reading.value;
}

std::string option_pattern(std::string_view text) {
    std::string answer = pattern_answer(std::string(text));
    if (!is_pattern_answer(answer)) throw UsageError{"--pattern: R or H, not \"" + std::string(text) + "\""};
    return answer;
}

namespace {

std::string parse_error_message(const std::string& where, const toml::parse_error& e) {
    const auto& at = e.source().begin;
    std::string message = where + ": " + std::string(e.description());
    if (at.line > 0) message += " (line " + std::to_string(at.line) + ")";
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

DesignOptionTexts texts_of(const toml::table& table, const std::string& where) {
    DesignOptionTexts texts;
    for (const auto& entry : table) {
        const toml::key& key = entry.first;
        const toml::node& node = entry.second;
        const auto o = std::find_if(std::begin(options), std::end(options),
                                    [&](const DesignOption& d) { return value_option_name(d.value) == key.str(); });
        if (o == std::end(options)) throw UsageError{where + ": unknown key \"" + std::string(key.str()) + "\""};
        auto& given = texts.given[index_of(o->value)];
        if (o->value == V::pattern) {
            if (!node.is_string()) throw UsageError{where + ": pattern must be a text, \"R\" or \"H\""};
            given = *node.value<std::string>();
        } else {
            if (!node.is_integer() && !node.is_floating_point())
                throw UsageError{where + ": " + std::string(key.str()) + " must be a number"};
            given = number_text(node);
        }
    }
    return texts;
}

}  // namespace

DesignOptionTexts read_design_file(const std::string& path) {
    const std::string where = "--design " + path;
    // A design file is a few lines; a FIFO (--design <(...)) is read too,
    // but nothing endless like /dev/zero.
    constexpr std::size_t most_bytes = 1 << 20;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw UsageError{where + ": the file cannot be opened for reading"};
    std::string text(most_bytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) throw UsageError{where + ": the file cannot be read"};
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > most_bytes) throw UsageError{where + ": more than 1 MiB, not a design file"};
    return design_file_texts(text, where);
}

DesignOptionTexts design_file_texts(std::string_view toml_text, const std::string& where) {
    if (const auto line = line_of_bare_non_ascii(toml_text))
        throw UsageError{where + ": a character beyond ASCII outside a string or comment (line " +
                         std::to_string(*line) + ")"};
    try {
        return texts_of(toml::parse(without_unsafe_characters(toml_text)), where);
    } catch (const toml::parse_error& e) {
        throw UsageError{parse_error_message(where, e)};
    }
}

DesignInputs design_inputs(const DesignOptionTexts& texts, std::span<const EnteredValue> varied) {
    DesignOptionTexts merged;
    if (texts.design_file) merged = read_design_file(*texts.design_file);
    for (std::size_t i = 0; i < design_option_count; ++i)
        if (texts.given[i]) merged.given[i] = texts.given[i];

    DesignInputs in;
    in.foil_mm = 0;
    in.foil_er = 1;
    for (const DesignOption& o : options) {
        const auto& text = merged.given[index_of(o.value)];
        if (!text) {
            const bool optional = o.value == V::foil || o.value == V::permittivity ||
                                  std::find(varied.begin(), varied.end(), o.value) != varied.end();
            if (optional) continue;
            throw UsageError{"missing " + option_label(o.value) +
                             (texts.design_file ? " (not in the design file either)" : "")};
        }
        if (o.value == V::pattern)
            in.pattern_kind = option_pattern(*text);
        else
            input_number(in, o.value) = option_number(option_label(o.value), *text);
    }
    return in;
}

}  // namespace zelbo
