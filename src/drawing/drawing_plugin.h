// The drawings as a module that the program loads only when it draws: cairo
// and dxflib bring some twenty shared libraries, which the program's start
// does without.  One C function; the design goes in as the record, the
// bytes come back in memory from malloc, which the caller frees.  No C++
// exception crosses it (the program has its own C++ runtime inside).
#pragma once

#include <cstddef>

#include "design/antenna_design.h"

extern "C" {

struct ZelboDrawingResult {
    char* bytes = nullptr;  // malloc'd; free() it
    std::size_t size = 0;
    double width_mm = 0;    // the sheet's size when it is too large
    double height_mm = 0;
    char message[256] = {};  // why drawing failed
};

// 0 drawn, 1 too large (width_mm, height_mm), 2 failed (message).  format,
// ends and paper are the values of DrawingFormat, SlotEnds and PaperSize.
using ZelboDrawCutPlan = int (*)(const zelbo::AntennaDesign* design, int format, int ends, int paper,
                                 const char* date, ZelboDrawingResult* result);
}

namespace zelbo {

inline constexpr const char* drawing_module_file = "zelbo-drawing.so";
inline constexpr const char* drawing_module_symbol = "zelbo_draw_cut_plan";
// Where the installed program finds it, beside its own folder.
inline constexpr const char* drawing_module_installed = "../lib/zelbo/zelbo-drawing.so";

}  // namespace zelbo
