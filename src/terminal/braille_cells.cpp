// The plot image as 80 x 25 text cells for a terminal without pixel
// graphics: a written character stays itself, every other cell shows the
// lines under it as braille dots.
#include <array>

#include "text/cp437.h"
#include "terminal/image_scale.h"
#include "terminal/terminal_graphics.h"

namespace zelbo {

namespace {

// A cell's 2 x 4 dots: each dot stands for a block of 4 x 3.5 pixels; the
// pixel rows of dot row r are those the band [3.5 r, 3.5 (r + 1)) touches.
constexpr std::array<int, 4> dot_row_first = {0, 3, 7, 10};
constexpr std::array<int, 4> dot_row_last = {3, 6, 10, 13};
// The braille bit of the dot in column c (0, 1) and row r (0-3).
constexpr std::array<std::array<int, 4>, 2> braille_bit = {{{0, 1, 2, 6}, {3, 4, 5, 7}}};

bool is_line(const GraphicsFrame& f, int attribute) { return attribute != 0 && attribute != f.fill_attribute; }

UnicodeCell dot_cell(const GraphicsFrame& f, int cell_x, int cell_y) {
    std::array<int, 16> line_count{};
    std::array<int, 16> ground_count{};
    unsigned dots = 0;
    for (int dc = 0; dc < 2; ++dc)
        for (int dr = 0; dr < 4; ++dr) {
            bool lit = false;
            for (int y = dot_row_first[static_cast<std::size_t>(dr)]; y <= dot_row_last[static_cast<std::size_t>(dr)];
                 ++y)
                for (int x = dc * 4; x < dc * 4 + 4; ++x) {
                    const int a = f.pixel(cell_x + x, cell_y + y);
                    if (is_line(f, a)) lit = true;
                }
            if (lit) dots |= 1u << braille_bit[static_cast<std::size_t>(dc)][static_cast<std::size_t>(dr)];
        }
    for (int y = 0; y < GraphicsFrame::cell_height; ++y)
        for (int x = 0; x < GraphicsFrame::cell_width; ++x) {
            const int a = f.pixel(cell_x + x, cell_y + y);
            ++(is_line(f, a) ? line_count : ground_count)[static_cast<std::size_t>(a)];
        }
    int line = 1, ground = 0;
    for (int a = 0; a < 16; ++a) {
        if (line_count[static_cast<std::size_t>(a)] > line_count[static_cast<std::size_t>(line)]) line = a;
        if (ground_count[static_cast<std::size_t>(a)] > ground_count[static_cast<std::size_t>(ground)]) ground = a;
    }
    UnicodeCell cell;
    cell.ch = dots == 0 ? U' ' : static_cast<char32_t>(0x2800 + dots);
    cell.fg = static_cast<std::uint8_t>(line);
    cell.bg = static_cast<std::uint8_t>(ground);
    cell.fg_rgb = attribute_rgb(f, line);
    cell.bg_rgb = attribute_rgb(f, ground);
    return cell;
}

}  // namespace

UnicodeScreen render_text_cells(const GraphicsFrame& frame) {
    UnicodeScreen screen{};
    for (int row = 1; row <= TextScreen::rows; ++row)
        for (int col = 1; col <= TextScreen::cols; ++col) {
            const auto index = static_cast<std::size_t>((row - 1) * TextScreen::cols + (col - 1));
            UnicodeCell& cell = screen[index];
            if (frame.text_written.test(index)) {
                const ScreenCell& written = frame.text.at(row, col);
                cell.ch = cp437_to_unicode[written.ch];
                cell.fg = written.fg;
                cell.bg = 0;
                cell.fg_rgb = attribute_rgb(frame, written.fg);
                cell.bg_rgb = attribute_rgb(frame, 0);
            } else {
                cell = dot_cell(frame, (col - 1) * GraphicsFrame::cell_width, (row - 1) * GraphicsFrame::cell_height);
            }
        }
    return screen;
}

}  // namespace zelbo
