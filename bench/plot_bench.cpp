// The pattern plot inside the program: the image with its texts (also of a
// level depth of 1E30 dB), the whole plot in each way a terminal shows it
// (the image, the one encoding that way sends, written to a
// pseudo-terminal; as text the drawing into the cells through ncurses),
// each encoding alone, and the sizes of the PNG and sixel images beside
// those the strongest encoders make of the same picture.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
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

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_file(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The pixels of an image file as ImageMagick decodes them (8-bit RGB);
// empty when it cannot.
std::string decoded_rgb(const std::string& path, const std::string& format = "") {
    const std::string command = "convert '" + format + path + "' -depth 8 rgb:- 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string rgb;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) rgb.append(buffer, n);
    return pclose(pipe) == 0 ? rgb : std::string();
}

bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The sixel image alone: from the DCS to its string terminator, as an image
// file holds it (the program's cursor and display-mode framing left out).
std::string_view sixel_dcs(std::string_view sequence) {
    const std::size_t from = sequence.find("\x1bP");
    const std::size_t to = sequence.find("\x1b\\", from);
    return from == std::string_view::npos || to == std::string_view::npos ? std::string_view()
                                                                          : sequence.substr(from, to + 2 - from);
}

// The program's PNG beside the strongest lossless PNG optimisers given the
// same picture (pngcrush -brute: every filter, level and strategy it knows;
// optipng -o7), and its sixel image beside libsixel's img2sixel at its
// smallest (-E size); each peer's image checked to decode to the same
// pixels.  At 1:1, at a terminal cell of 10 x 20 and at 2:1 (plot --scale 2).
void BM_ImageSizesAgainstStrongestEncoders(benchmark::State& state) {
    for (const char* tool : {"pngcrush", "optipng", "img2sixel", "convert"})
        if (!bench::program_found(tool)) {
            state.SkipWithError((std::string(tool) + " is not installed (tools/debian-packages, tests group)").c_str());
            return;
        }
    const int cw = static_cast<int>(state.range(0)), ch = static_cast<int>(state.range(1));
    ScriptedTerminal term("");
    Console c(term);
    GraphicsDisplay g;
    draw(c, g, bench_design());
    std::string png, sixel;
    for (auto _ : state) {
        png = encode_png(g.image, cw, ch);
        sixel = sixel_image_sequence(g.image, cw, ch);
    }
    char dir_template[] = "/tmp/zelbo-bench.XXXXXX";
    const char* made_dir = mkdtemp(dir_template);
    if (!made_dir) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = made_dir;
    const std::string ours_png = dir + "/ours.png", crushed = dir + "/crushed.png", opti = dir + "/opti.png",
                      ppm = dir + "/plot.ppm", ours_six = dir + "/ours.six", peer_six = dir + "/peer.six";
    write_file(ours_png, png);
    write_file(ours_six, sixel_dcs(sixel));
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
    const bool made = run("pngcrush -brute -q '" + ours_png + "' '" + crushed + "'") &&
                      run("optipng -o7 -quiet -out '" + opti + "' '" + ours_png + "'") &&
                      run("img2sixel -E size -o '" + peer_six + "' '" + ppm + "'");
    const std::string picture = decoded_rgb(ppm);
    const bool same_pixels = made && !picture.empty() && decoded_rgb(ours_png) == picture &&
                             decoded_rgb(crushed) == picture && decoded_rgb(opti) == picture &&
                             decoded_rgb(ours_six, "sixel:") == decoded_rgb(peer_six, "sixel:");
    const double crush_bytes = static_cast<double>(file_text(crushed).size()),
                 opti_bytes = static_cast<double>(file_text(opti).size()),
                 peer_sixel_bytes = static_cast<double>(file_text(peer_six).size());
    for (const std::string* f : {&ours_png, &crushed, &opti, &ppm, &ours_six, &peer_six}) std::remove(f->c_str());
    rmdir(dir.c_str());
    if (!made || crush_bytes == 0 || opti_bytes == 0 || peer_sixel_bytes == 0) {
        state.SkipWithError("a peer made no image");
        return;
    }
    if (!same_pixels) {
        state.SkipWithError("an image does not decode to the plot's pixels");
        return;
    }
    const double strongest_png = std::min(crush_bytes, opti_bytes);
    state.counters["png_bytes"] = static_cast<double>(png.size());
    state.counters["pngcrush_bytes"] = crush_bytes;
    state.counters["optipng_bytes"] = opti_bytes;
    state.counters["png/strongest"] = static_cast<double>(png.size()) / strongest_png;
    state.counters["sixel_bytes"] = static_cast<double>(sixel_dcs(sixel).size());
    state.counters["img2sixel_bytes"] = peer_sixel_bytes;
    state.counters["sixel/img2sixel"] = static_cast<double>(sixel_dcs(sixel).size()) / peer_sixel_bytes;
    state.SetLabel(std::to_string(80 * cw) + " x " + std::to_string(25 * ch) +
                   " pixels; goals png <= 1.03, sixel <= 1.01");
}
BENCHMARK(BM_ImageSizesAgainstStrongestEncoders)->Args({8, 14})->Args({10, 20})->Args({16, 28})->Unit(benchmark::kMillisecond);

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
