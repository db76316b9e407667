// The 80 x 25 text screen the program draws into, and its cursor.
#pragma once

#include <array>
#include <cstdint>

namespace zelbo {

struct ScreenCell {
    unsigned char ch = ' ';  // code page 437
    std::uint8_t fg = 7;     // 0-15
    std::uint8_t bg = 0;     // 0-7
    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// Column 81 means "behind the last column": the next character written goes
// to the next row.
struct Cursor {
    int row = 1;  // 1-25
    int col = 1;  // 1-81
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

struct TextScreen {
    static constexpr int rows = 25;
    static constexpr int cols = 80;
    static constexpr int scroll_last_row = 24;  // rows 1-24 scroll, row 25 never
    std::array<ScreenCell, rows * cols> cells{};

    ScreenCell& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * cols + (col - 1))]; }
    const ScreenCell& at(int row, int col) const {
        return cells[static_cast<std::size_t>((row - 1) * cols + (col - 1))];
    }
    friend bool operator==(const TextScreen&, const TextScreen&) = default;
};

}  // namespace zelbo
