// The choices of a cut-plan drawing, by name: the forms, the slot ends and
// the paper.  Plain names for the command line and the Python module; the
// program knows them even when it is built without the drawing libraries.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelbo {

enum class DrawingFormat { svg, pdf, dxf };
enum class SlotEnds { round, square };
enum class PaperSize { a4, a3, letter };

// The largest sheet drawn, in either direction: 20 m, some thousand slots
// at 10 GHz, and well inside what cairo's coordinates hold.
inline constexpr double largest_drawing_mm = 20000;

// Thrown for a design whose sheet would be larger.
struct DrawingTooLarge {
    double width_mm = 0;
    double height_mm = 0;
};

struct DrawingOptions {
    SlotEnds ends = SlotEnds::round;
    PaperSize paper = PaperSize::a4;
    std::string date;  // for the title block, e.g. "2026-12-25"
};

template <typename Choice>
struct ChoiceName {
    Choice choice;
    std::string_view name;
};

inline constexpr std::array<ChoiceName<DrawingFormat>, 3> drawing_format_names{
    {{DrawingFormat::svg, "svg"}, {DrawingFormat::pdf, "pdf"}, {DrawingFormat::dxf, "dxf"}}};
inline constexpr std::array<ChoiceName<SlotEnds>, 2> slot_end_names{
    {{SlotEnds::round, "round"}, {SlotEnds::square, "square"}}};
inline constexpr std::array<ChoiceName<PaperSize>, 3> paper_size_names{
    {{PaperSize::a4, "a4"}, {PaperSize::a3, "a3"}, {PaperSize::letter, "letter"}}};

// The choice of that name, upper or lower case ("pdf", "PDF"), if there is
// one.
template <typename Choice, std::size_t N>
std::optional<Choice> choice_named(const std::array<ChoiceName<Choice>, N>& names, std::string_view name) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& n : names) {
        if (n.name.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size(); ++i) same = same && lower(name[i]) == n.name[i];
        if (same) return n.choice;
    }
    return std::nullopt;
}

template <typename Choice, std::size_t N>
std::string_view name_of(const std::array<ChoiceName<Choice>, N>& names, Choice choice) {
    for (const auto& n : names) {
        if (n.choice == choice) return n.name;
    }
    return {};
}

// "svg|pdf|dxf" and the like, for usage lines.
template <typename Choice, std::size_t N>
std::string choice_list(const std::array<ChoiceName<Choice>, N>& names) {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) out += '|';
        out += n.name;
    }
    return out;
}

}  // namespace zelbo
