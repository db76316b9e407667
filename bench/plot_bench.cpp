// The pattern plot inside the program: the image with its texts (also of a
// level depth of 1E30 dB), the whole plot in each way a terminal shows it
// (the image, the one encoding that way sends, written to a
// pseudo-terminal; as text the drawing into the cells through ncurses),
// each encoding alone, and the sizes of the kitty and sixel images beside
// those ImageMagick makes of the same picture.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "pty_session.h"
#include "scripted/scripted_terminal.h"
#include "terminal/image_scale.h"
#include "terminal/terminal_graphics.h"
#include "terminal/terminal_ncurses.h"
#include "pattern/plot_drawing.h"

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

void draw(Console& c, GraphicsDisplay& g, const AntennaDesign& d, float db = 0) {
    const LeaveGraphicsOnExit leave(c);
    draw_pattern_graphic(c, g, d, prepare_pattern(d, 0), plot_ranges_for(0, db), PlotColours{});
}

// The image at the default level depth and at deep ones.
constexpr float bench_depths_db[] = {40, 2500, 1.2e7f, 1e9f, 1e30f};
constexpr const char* bench_depth_names[] = {"level depth 40 dB", "level depth 2500 dB", "level depth 1.2E7 dB",
                                             "level depth 1E9 dB", "level depth 1E30 dB"};

void BM_PlotImage(benchmark::State& state) {
    ScriptedTerminal term("");
    Console c(term);
    GraphicsDisplay g;
    const AntennaDesign d = bench_design();
    const auto depth = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        draw(c, g, d, bench_depths_db[depth]);
        benchmark::DoNotOptimize(g.image.pixels.data());
    }
    state.SetLabel(bench_depth_names[depth]);
}
BENCHMARK(BM_PlotImage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The master side of a pseudo-terminal, drained by a thread that counts.
struct DrainedPty {
    int master = -1, slave = -1;
    std::atomic<long> bytes{0};
    std::atomic<bool> stop{false};
    std::thread reader;

    bool open() {
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;
        ws.ws_xpixel = 640;
        ws.ws_ypixel = 350;
        if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return false;
        reader = std::thread([this] {
            char buffer[65536];
            while (!stop) {
                pollfd p{master, POLLIN, 0};
                if (poll(&p, 1, 5) <= 0) continue;
                const ssize_t n = read(master, buffer, sizeof buffer);
                if (n > 0) bytes += n;
            }
        });
        return true;
    }
    ~DrainedPty() {
        stop = true;
        if (reader.joinable()) reader.join();
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
};

// The whole plot as the terminal gets it in one way: the image drawn and
// presented on the real terminal backend.  Between plots (untimed) the text
// page, so that every plot is drawn and sent anew.
void BM_WholePlot(benchmark::State& state) {
    const auto mode = static_cast<GraphicsMode>(state.range(0));
    DrainedPty pty;
    if (!pty.open()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    long bytes = 0, plots = 0;
    {
        NcursesTerminal terminal(pty.slave, pty.slave, NcursesOptions{"xterm-256color", mode});
        Console c(terminal);
        GraphicsDisplay g;
        const AntennaDesign d = bench_design();
        for (auto _ : state) {
            state.PauseTiming();
            clear_screen(c);
            present(c);
            const long before = pty.bytes;
            state.ResumeTiming();
            {
                const LeaveGraphicsOnExit leave(c);
                draw_pattern_graphic(c, g, d, prepare_pattern(d, 0), plot_ranges_for(0, 0), PlotColours{});
                present(c);
            }
            state.PauseTiming();
            // Whatever is still on its way is counted with this plot.
            for (long seen = -1; seen != pty.bytes;) {
                seen = pty.bytes;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            bytes += pty.bytes - before;
            ++plots;
            state.ResumeTiming();
        }
    }
    state.counters["bytes"] = plots ? static_cast<double>(bytes) / static_cast<double>(plots) : 0;
    state.SetLabel(mode == GraphicsMode::text ? "text cells" : mode == GraphicsMode::sixel ? "sixel" : "kitty");
}
BENCHMARK(BM_WholePlot)
    ->Arg(static_cast<int>(GraphicsMode::text))
    ->Arg(static_cast<int>(GraphicsMode::sixel))
    ->Arg(static_cast<int>(GraphicsMode::kitty))
    ->Unit(benchmark::kMillisecond);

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

std::size_t file_size(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<std::size_t>(in.tellg()) : 0;
}

// The kitty sequence (the PNG in base64, with its escape framing) against
// the base64 of ImageMagick's smallest PNG of the same picture, and the
// sixel sequence against ImageMagick's sixel: output; at 1:1 and at a
// terminal cell of 10 x 20.
void BM_ImageSizesAgainstImageMagick(benchmark::State& state) {
    if (!bench::program_found("convert")) {
        state.SkipWithError("ImageMagick (convert) is not installed");
        return;
    }
    const int cw = static_cast<int>(state.range(0)), ch = static_cast<int>(state.range(1));
    ScriptedTerminal term("");
    Console c(term);
    GraphicsDisplay g;
    draw(c, g, bench_design());
    std::size_t kitty = 0, sixel = 0;
    for (auto _ : state) {
        kitty = kitty_image_sequence(g.image, cw, ch).size();
        sixel = sixel_image_sequence(g.image, cw, ch).size();
    }
    char dir_template[] = "/tmp/zelbo-bench.XXXXXX";
    const char* dir = mkdtemp(dir_template);
    if (!dir) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string ppm = std::string(dir) + "/plot.ppm", png = std::string(dir) + "/im.png",
                      six = std::string(dir) + "/im.six";
    {
        const ScaledSize size = scaled_size(cw, ch);
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << size.width << " " << size.height << "\n255\n";
        for (const std::uint8_t a : scaled_attributes(g.image, size)) {
            const std::uint32_t rgb = attribute_rgb(g.image, a);
            const char pixel[3] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)};
            out.write(pixel, 3);
        }
    }
    const std::string convert_png = "convert " + ppm + " -define png:compression-level=9 " + png + " 2>/dev/null";
    const std::string convert_six = "convert " + ppm + " sixel:" + six + " 2>/dev/null";
    const bool made = std::system(convert_png.c_str()) == 0 && std::system(convert_six.c_str()) == 0;
    const std::size_t im_png = file_size(png), im_sixel = file_size(six);
    std::remove(ppm.c_str());
    std::remove(png.c_str());
    std::remove(six.c_str());
    rmdir(dir);
    if (!made || im_png == 0 || im_sixel == 0) {
        state.SkipWithError("ImageMagick made no image");
        return;
    }
    const std::size_t im_png_base64 = (im_png + 2) / 3 * 4;
    state.counters["kitty_bytes"] = static_cast<double>(kitty);
    state.counters["im_png_base64"] = static_cast<double>(im_png_base64);
    state.counters["kitty/im"] = static_cast<double>(kitty) / static_cast<double>(im_png_base64);
    state.counters["sixel_bytes"] = static_cast<double>(sixel);
    state.counters["im_sixel"] = static_cast<double>(im_sixel);
    state.counters["sixel/im"] = static_cast<double>(sixel) / static_cast<double>(im_sixel);
    state.SetLabel(std::to_string(80 * cw) + " x " + std::to_string(25 * ch) + " pixels");
}
BENCHMARK(BM_ImageSizesAgainstImageMagick)->Args({8, 14})->Args({10, 20})->Unit(benchmark::kMillisecond);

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
