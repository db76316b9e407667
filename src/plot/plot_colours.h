// The three colours of the pattern plot, from the optional colour file
// ZELBO_G.COL in the current directory.
#pragma once

#include <optional>
#include <string_view>

namespace zelbo {

inline constexpr const char* plot_colour_file_name = "ZELBO_G.COL";

// The colours as the display applies them (whole numbers, already checked).
struct PlotColours {
    int foreground = 1;  // attribute of lines, points and texts, 0-15
    int background = 7;  // palette colour shown for attribute 0, 0-63
    int fill = 7;        // attribute that fills the plot field, 0-15
    friend bool operator==(const PlotColours&, const PlotColours&) = default;
};

// The colours a file's text gives; nullopt stands for a file that could not
// be opened.  Every failure (no file, fewer than three numbers, a colour the
// display cannot take) gives the defaults 1, 7, 7.
PlotColours plot_colours_from_text(std::optional<std::string_view> file_text);

// Reads ZELBO_G.COL from the current directory.
PlotColours read_plot_colours();

}  // namespace zelbo
