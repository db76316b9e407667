// Any text in the colour file ZELBO_G.COL: the reader never crashes, gives
// colours the display can take (the foreground 0-15, the background 0-63,
// the fill 0-15) or the defaults, and, since blanks and line ends before a
// number are passed over, the same colours with blank lines in front.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pattern/plot_colours.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zelbo::PlotColours colours = zelbo::plot_colours_from_text(text);
    if (colours.foreground < 0 || colours.foreground > 15) std::abort();
    if (colours.background < 0 || colours.background > 63) std::abort();
    if (colours.fill < 0 || colours.fill > 15) std::abort();
    const std::string padded = " \r\n\t\n " + std::string(text);
    if (!(zelbo::plot_colours_from_text(padded) == colours)) std::abort();
    if (!(zelbo::plot_colours_from_text(std::nullopt) == zelbo::PlotColours{})) std::abort();
    return 0;
}
