// One whole pattern plot: the pattern, the image with its texts, and the
// encodings a terminal receives (PNG for kitty, sixel, braille text cells).
#include <benchmark/benchmark.h>

#include "scripted/scripted_terminal.h"
#include "terminal/terminal_graphics.h"
#include "plot/plot_drawing.h"

namespace zelbo {
namespace {

AntennaDesign bench_design() {
    AntennaDesign d;
    d.slot_count = 16;
    d.lambda0_mm = 30;
    d.lambda_g_mm = 39.7554f;
    d.beamwidth_deg = 4.78237f;
    d.gain_dbi = 18.2639f;
    return d;
}

void draw(Console& c, GraphicsDisplay& g, const AntennaDesign& d) {
    const LeaveGraphicsOnExit leave(c);
    draw_pattern_graphic(c, g, d, prepare_pattern(d, 0), plot_ranges_for(0, 0), PlotColours{});
}

void BM_PlotImage(benchmark::State& state) {
    ScriptedTerminal term("");
    Console c(term);
    GraphicsDisplay g;
    const AntennaDesign d = bench_design();
    for (auto _ : state) {
        draw(c, g, d);
        benchmark::DoNotOptimize(g.image.pixels.data());
    }
}
BENCHMARK(BM_PlotImage)->Unit(benchmark::kMillisecond);

// The whole plot as the terminal gets it: image, then PNG (kitty) and sixel,
// at 1:1 and at a 10 x 20 terminal cell.
void BM_WholePlot(benchmark::State& state) {
    ScriptedTerminal term("");
    Console c(term);
    GraphicsDisplay g;
    const AntennaDesign d = bench_design();
    const int cw = static_cast<int>(state.range(0));
    const int ch = static_cast<int>(state.range(1));
    std::size_t kitty_bytes = 0, sixel_bytes = 0;
    for (auto _ : state) {
        draw(c, g, d);
        kitty_bytes = kitty_image_sequence(g.image, cw, ch).size();
        sixel_bytes = sixel_image_sequence(g.image, cw, ch).size();
    }
    state.counters["kitty_bytes"] = static_cast<double>(kitty_bytes);
    state.counters["sixel_bytes"] = static_cast<double>(sixel_bytes);
}
BENCHMARK(BM_WholePlot)->Args({8, 14})->Args({10, 20})->Unit(benchmark::kMillisecond);

void BM_Encoding(benchmark::State& state) {
    ScriptedTerminal term("");
    Console c(term);
    GraphicsDisplay g;
    draw(c, g, bench_design());
    const int which = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (which == 0) bytes = encode_png(g.image, 8, 14).size();
        if (which == 1) bytes = sixel_image_sequence(g.image, 8, 14).size();
        if (which == 2) benchmark::DoNotOptimize(render_text_cells(g.image).data());
    }
    if (which != 2) state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(which == 0 ? "png" : which == 1 ? "sixel" : "braille cells");
}
BENCHMARK(BM_Encoding)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelbo

namespace zelbo {
namespace {

void BM_PatternLevels(benchmark::State& state) {
    const AntennaDesign d = bench_design();
    for (auto _ : state) {
        const PatternModel m = prepare_pattern(d, 0);
        float sum = 0;
        for (const float theta : pattern_angles(plot_degrees_to_radians(180))) sum += pattern_level_db(m, theta);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PatternLevels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelbo
