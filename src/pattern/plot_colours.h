// The three colours of the pattern plot, from the optional colour file
// (ZELBO_G.COL in the current directory, as the settings name it).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelbo {

// The most of the colour file that is read: the three numbers stand at its
// start, and anything after the third is ignored.
inline constexpr std::size_t colour_file_read_limit = 4096;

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

// Reads the colour file.  Only a regular file is read, and only its first
// colour_file_read_limit bytes; anything else (a FIFO, a terminal, a
// device) is not waited for and gives the defaults at once, as a missing
// file does.
PlotColours read_plot_colours(const std::string& path);

}  // namespace zelbo
