/*
 * Gathers design values from the command line and a TOML file, lays the first over the second and
 * turns the result into DesignInputs. Parsing runs callbacks that only store text in
 * DesignOptionTexts; design_inputs, called after it, reads the file, merges and converts. A
 * GivenValue with its number set came from the file and is narrowed to float directly, while one
 * without it is read from its text. Problems are thrown as UsageError with the option, or the file
 * and key, in the message.
 */
#include "cli/design_options.h"

#include <CLI/CLI.hpp>
#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "console/line_reading.h"
#include "console/number_forms.h"
#include "design/design_conditions.h"
#include "cli/toml_guard.h"

namespace zelbo {

namespace {

// The enumerators serve as positions in DesignOptionTexts::given, so their values must stay below
// entered_value_count.
std::size_t index_of(EnteredValue v) { return static_cast<std::size_t>(v); }

// Command-line spelling of a factor's key: length_factor becomes --length-factor.
std::string factor_option(const SlotFactorRow& row) {
    std::string name = "--" + std::string(row.name);
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

std::string option_help(const EnteredValueRow& row) {
    std::string help(row.label);
    if (!row.unit.empty()) help += " in " + std::string(row.unit);
    if (row.may_be_left_out) help += " (none: " + std::string(row.example) + ", the default)";
    return help;
}

// A design file's number as the shortest text that reads back the same,
// for messages.
std::string number_text(double x) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so 40 cannot run out and the error code is not looked at.
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::string option_label(EnteredValue v) { return "--" + std::string(entered_value(v).name); }

void add_design_options(CLI::App& app, DesignOptionTexts& texts) {
    for (const EnteredValueRow& row : entered_values()) {
        // The callback keeps a reference to this slot, so `texts` must outlive the parse and must
        // not move before it. The number stays empty, which marks the value as option text; of a
        // repeated option the last one counts.
        auto& given = texts.given[index_of(row.value)];
        app.add_option_function<std::string>(
               option_label(row.value), [&given](const std::string& text) { given = GivenValue{text, {}}; },
               option_help(row))
            ->type_name(row.input ? "NUMBER" : "R|H")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    for (std::size_t i = 0; i < slot_factor_count; ++i) {
        auto& given = texts.factors[i];
        app.add_option_function<std::string>(
               factor_option(slot_factor_rows[i]), [&given](const std::string& text) { given = GivenValue{text, {}}; },
               std::string(slot_factor_rows[i].label) + ", 0.5 to 1.5 (default 1)")
            ->type_name("K")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    // Only the path is kept here. The file is read in design_inputs, so options override it
    // whether they stand before or after --design.
    app.add_option_function<std::string>(
           "--design", [&texts](const std::string& path) { texts.design_file = path; },
           "TOML file with the design values (the same names without dashes)")
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// Blank text skips read_number_line and takes a default NumberReading. Other text must be a number
// with a finite float value.
float option_number(std::string_view option, std::string_view text) {
    const bool blank = std::all_of(text.begin(), text.end(), [](char ch) { return ch == ' ' || ch == '\t'; });
    const NumberReading reading = blank ? NumberReading{} : read_number_line(text);
    if (reading.status == NumberReading::Status::invalid)
        throw UsageError{std::string(option) + ": not a number: \"" + std::string(text) + "\""};
    // The second test catches an infinity that was read without the overflow status.
    if (reading.status == NumberReading::Status::overflow || !std::isfinite(reading.value))
        throw UsageError{std::string(option) + ": beyond the range of the numbers: " + std::string(text)};
    return reading.value;
}

std::string option_pattern(std::string_view text) {
    // Read as the pattern prompt reads its line: blanks around the answer
    // (and quotes) do not count.
    const std::optional<std::string> line = read_text_line(text);
    std::string answer = pattern_answer(line ? *line : std::string(text));
    // The message quotes the text as it was given, not the answer cut out of it.
    if (!is_pattern_answer(answer)) throw UsageError{"--pattern: R or H, not \"" + std::string(text) + "\""};
    return answer;
}

namespace {

// Keeps a parser message on one line: line breaks become blanks, and the position is added only
// when the parser knows it, its lines counting from 1.
std::string parse_error_message(const std::string& where, const toml::parse_error& e) {
    const auto& at = e.source().begin;
    std::string message = where + ": " + std::string(e.description());
    if (at.line > 0) message += " (line " + std::to_string(at.line) + ")";
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

// Sorts each key of the top-level table into its slot: entered values are looked up first, slot
// factors second, and a key in neither is refused. Range checks are left to design_inputs, since
// an option may still replace the value.
DesignOptionTexts texts_of(const toml::table& table, const std::string& where) {
    DesignOptionTexts texts;
    for (const auto& entry : table) {
        const toml::key& key = entry.first;
        const toml::node& node = entry.second;
        const EnteredValueRow* row = entered_value_named(key.str());
        const auto factor = std::find_if(std::begin(slot_factor_rows), std::end(slot_factor_rows),
                                         [&](const SlotFactorRow& f) { return f.name == key.str(); });
        if (!row && factor == std::end(slot_factor_rows))
            throw UsageError{where + ": unknown key \"" + std::string(key.str()) + "\""};
        auto& given = row ? texts.given[index_of(row->value)]
                          : texts.factors[static_cast<std::size_t>(factor - std::begin(slot_factor_rows))];
        // A row without an input member is the pattern, the one value held as text.
        if (row && !row->input) {
            if (!node.is_string()) throw UsageError{where + ": pattern must be a text, \"R\" or \"H\""};
            // value_exact does not convert between types, so whole numbers and floating ones need
            // a branch each: 12 arrives here, 12.0 in the next one. A quoted "12" or a boolean
            // fits neither and is refused.
            given = GivenValue{*node.value<std::string>(), {}};
        } else if (const auto i = node.value_exact<std::int64_t>()) {
            given = GivenValue{std::to_string(*i), static_cast<double>(*i)};
        } else if (const auto x = node.value_exact<double>()) {
            // TOML's inf is a number, but none the dialogue could take.
            if (std::isinf(*x))
                throw UsageError{where + ": " + std::string(key.str()) + " = " + (*x < 0 ? "-inf" : "inf") +
                                 ": infinite, beyond the range of the numbers"};
            // A nan gets this far; file_number refuses it if no option replaces it.
            given = GivenValue{number_text(*x), *x};
        } else {
            throw UsageError{where + ": " + std::string(key.str()) + " must be a number"};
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
    // One byte more than the limit is asked for, so a file of exactly 1 MiB passes and a longer
    // one shows by filling the buffer.
    std::string text(most_bytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case; only
    // badbit means a read error.
    if (file.bad()) throw UsageError{where + ": the file cannot be read"};
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > most_bytes) throw UsageError{where + ": more than 1 MiB, not a design file"};
    return design_file_texts(text, where);
}

// Both scans run on the raw text before toml::parse sees it, and each names the line it stopped
// at.
DesignOptionTexts design_file_texts(std::string_view toml_text, const std::string& where) {
    if (const auto line = line_of_bare_non_ascii(toml_text))
        throw UsageError{where + ": a character beyond ASCII outside a string or comment (line " +
                         std::to_string(*line) + ")"};
    if (const auto line = line_of_deep_key(toml_text))
        throw UsageError{where + ": a dotted key of more than " + std::to_string(most_key_parts) + " parts (line " +
                         std::to_string(*line) + ")"};
    try {
        // A UsageError from texts_of passes the catch below unchanged; only the parser's own
        // errors are reworded.
        return texts_of(toml::parse(without_unsafe_characters(toml_text)), where);
    } catch (const toml::parse_error& e) {
        throw UsageError{parse_error_message(where, e)};
    }
}

namespace {

// A number of the design file, stored as the dialogue stores a typed value.
float file_number(const std::string& where, std::string_view name, const GivenValue& given) {
    // Needs given.number to be set. When no float can hold the value, the lines below tell nan
    // from a number out of range.
    const auto stored = single_precision(*given.number);
    if (stored) return *stored;
    if (std::isnan(*given.number)) throw UsageError{where + ": " + std::string(name) + " is not a number"};
    throw UsageError{where + ": " + std::string(name) + " is beyond the range of the numbers: " + given.text};
}

}  // namespace

DesignInputs design_inputs(const DesignOptionTexts& texts, std::span<const EnteredValue> varied) {
    DesignOptionTexts merged;
    if (texts.design_file) merged = read_design_file(*texts.design_file);
    // An option replaces the file's whole GivenValue, its number included. With 22.5 in the file
    // and 23 as the option, the merged number is empty and "23" is read as option text.
    for (std::size_t i = 0; i < entered_value_count; ++i)
        if (texts.given[i]) merged.given[i] = texts.given[i];
    for (std::size_t i = 0; i < slot_factor_count; ++i)
        if (texts.factors[i]) merged.factors[i] = texts.factors[i];

    DesignInputs in;
    for (const EnteredValueRow& row : entered_values()) {
        const auto& given = merged.given[index_of(row.value)];
        if (!given) {
            const bool optional =
                row.may_be_left_out || std::find(varied.begin(), varied.end(), row.value) != varied.end();
            // The member keeps the default DesignInputs gives it; a varied value is thus not yet a
            // real one.
            if (optional) continue;
            throw UsageError{"missing " + option_label(row.value) +
                             (texts.design_file ? " (not in the design file either)" : "")};
        }
        if (!row.input)
            in.pattern_kind = option_pattern(given->text);
        else if (given->number)
            in.*row.input = file_number("--design " + texts.design_file.value_or(""), row.name, *given);
        else
            in.*row.input = option_number(option_label(row.value), given->text);
    }
    for (std::size_t i = 0; i < slot_factor_count; ++i) {
        const auto& given = merged.factors[i];
        if (!given) continue;
        const SlotFactorRow& row = slot_factor_rows[i];
        const std::string option = factor_option(row);
        const float k = given->number ? file_number("--design " + texts.design_file.value_or(""), row.name, *given)
                                      : option_number(option, given->text);
        // Written as a negation so that nan, which fails every comparison, is refused too. Both
        // limits themselves are allowed.
        if (!(k >= slot_factor_lowest && k <= slot_factor_highest))
            throw UsageError{(given->number ? std::string(row.name) : option) + ": a factor from 0.5 to 1.5, not " +
                             given->text};
        in.*row.input = k;
    }
    return in;
}

}  // namespace zelbo
