/*
 * Checks the forms in which a GraphicsFrame reaches the terminal: PNG, the kitty sequence that
 * carries it, sixel, and text cells with braille dots. The image forms are decoded again, by
 * `decode_png`, `base64_decode` and `read_sixel`, and PNG and sixel are then compared with the
 * frame pixel by pixel. Both comparisons use the same scaling rule, in which an image of 80 x 25
 * cells takes each pixel from the frame position `x * 8 / cw`, `y * 14 / ch`. The frames are
 * worked plots, stripes with a known number of colours, or a few pixels set by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "terminal/image_scale.h"
#include "terminal/terminal_graphics.h"
#include "plot/plot_fixture.h"

namespace zelbo {
namespace {

using testing::decode_png;
using testing::plot_image;
using testing::worked_plot_design;

TEST(TerminalGraphics, Colours) {
    EXPECT_EQ(text_colour_rgb(0), 0x000000u);
    EXPECT_EQ(text_colour_rgb(1), 0x0000AAu);
    // Colour 6 is brown, with half the green that a plain mix of red and green would have.
    EXPECT_EQ(text_colour_rgb(6), 0xAA5500u);
    EXPECT_EQ(text_colour_rgb(7), 0xAAAAAAu);
    EXPECT_EQ(text_colour_rgb(8), 0x555555u);
    EXPECT_EQ(text_colour_rgb(14), 0xFFFF55u);
    EXPECT_EQ(text_colour_rgb(15), 0xFFFFFFu);

    // Bits 0 to 2 of a palette number add 2/3 of blue, green and red, bits 3 to 5 add 1/3 of the
    // same. So 9 is bits 0 and 3, blue 0xAA + 0x55 = 0xFF.
    EXPECT_EQ(palette_colour_rgb(0), 0x000000u);
    EXPECT_EQ(palette_colour_rgb(1), 0x0000AAu);
    EXPECT_EQ(palette_colour_rgb(7), 0xAAAAAAu);
    EXPECT_EQ(palette_colour_rgb(20), 0xAA5500u);  // red 2/3 + green 1/3: brown
    EXPECT_EQ(palette_colour_rgb(56), 0x555555u);
    EXPECT_EQ(palette_colour_rgb(63), 0xFFFFFFu);
    EXPECT_EQ(palette_colour_rgb(9), 0x0000FFu);
}

// Every pixel of the decoded PNG against the frame it was made from.
int png_differences(const GraphicsFrame& f, const std::string& png, int cw, int ch) {
    const auto image = decode_png(png);
    // A wrong size gives -1, which fails the comparison with 0 before a pixel is looked up.
    if (image.width != 80 * cw || image.height != 25 * ch) return -1;
    int differing = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The division rounds down and so stays inside the frame: at 10 x 20 the last pixel
            // 799, 499 comes from 639, 349. At a cell width of 7, x = 6 takes column 6 and x = 7
            // takes column 8, so column 7 is dropped.
            const std::uint32_t want = attribute_rgb(f, f.pixel(x * 8 / cw, y * 14 / ch));
            const std::uint8_t* p = &image.rgb[static_cast<std::size_t>((y * image.width + x) * 3)];
            if ((std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]) != want) ++differing;
        }
    return differing;
}

TEST(TerminalGraphics, PngAtOneToOneAndScaled) {
    const GraphicsFrame f = plot_image(worked_plot_design(), 0, 0, {14, 1, 1});
    // 8 x 14 uses each frame pixel once, 10 x 20 repeats some, and 7 x 15 drops columns while it
    // repeats rows.
    EXPECT_EQ(png_differences(f, encode_png(f, 8, 14), 8, 14), 0);
    EXPECT_EQ(png_differences(f, encode_png(f, 10, 20), 10, 20), 0);
    EXPECT_EQ(png_differences(f, encode_png(f, 7, 15), 7, 15), 0);
    EXPECT_EQ(png_differences(f, encode_png(f, 0, 0), 8, 14), 0);  // cell size unknown: 1:1
}

// A frame whose stripes take the attributes 0 .. count-1.
GraphicsFrame striped_frame(int count, int background_palette) {
    GraphicsFrame f;
    // This is the colour in which attribute 0 shows. With 7 it is the same grey as attribute 7, so
    // eight attributes give seven colours.
    f.background_palette = background_palette;
    // Blocks of 7 x 5 pixels do not line up with the 8 x 14 cells, so colour edges also fall
    // inside cells.
    for (int y = 0; y < GraphicsFrame::height; ++y)
        for (int x = 0; x < GraphicsFrame::width; ++x)
            f.pixel(x, y) = static_cast<std::uint8_t>((x / 7 + y / 5) % count);
    return f;
}

std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Without the cast a byte above 127 could be negative and would overwrite the bytes already
    // shifted in.
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The PNG holds only the colours in use (attributes of one RGB share an
// entry) in as few bits as hold them, and decodes to the frame exactly.
TEST(TerminalGraphics, PngPaletteOfTheColoursInUse) {
    struct Case {
        const char* what;
        GraphicsFrame frame;
        // Counts different RGB values, not attributes.
        std::uint32_t colours;
        // A PNG palette image has 1, 2, 4 or 8 bits for a pixel, so seven colours need 4, not 3.
        int bit_depth;
    };
    const Case cases[] = {
        {"one colour", striped_frame(1, 0), 1, 1},
        {"two colours", striped_frame(2, 0), 2, 1},
        {"three colours", striped_frame(3, 0), 3, 2},
        {"attribute 0 and 7 both grey", striped_frame(8, 7), 7, 4},
        {"all sixteen", striped_frame(16, 0), 16, 4},
        {"the worked plot: blue on grey", plot_image(worked_plot_design(), 0, 0), 2, 1},
        {"plot in yellow on blue", plot_image(worked_plot_design(), 0, 0, {14, 1, 1}), 0, 0},
    };
    for (const Case& c : cases) {
        const std::string png = encode_png(c.frame, 8, 14);
        // The signature takes 8 bytes and the IHDR chunk 25, so byte 24 below exists.
        ASSERT_GT(png.size(), 33u) << c.what;
        EXPECT_EQ(png_differences(c.frame, png, 8, 14), 0) << c.what;
        EXPECT_EQ(png_differences(c.frame, encode_png(c.frame, 9, 17), 9, 17), 0) << c.what;
        // The bit depth follows 8 bytes of signature, 4 of length, 4 of chunk type and 4 each of
        // width and height.
        const int depth = static_cast<unsigned char>(png[24]);
        const std::size_t plte = png.find("PLTE");
        ASSERT_NE(plte, std::string::npos) << c.what;
        // A chunk's length stands in the four bytes before its type. Each entry has three bytes,
        // so a length of 21 means 7 colours.
        const std::uint32_t entries = big_endian(png, plte - 4) / 3;
        if (c.bit_depth == 0) continue;  // only the decoding checked
        EXPECT_EQ(depth, c.bit_depth) << c.what;
        EXPECT_EQ(entries, c.colours) << c.what;
    }
}

// Collects six bits from each character and gives out a byte as soon as eight are there. For
// "TQ==" the values 19 and 16 make 12 bits: the upper eight are 77, 'M', and the last four are
// dropped.
std::string base64_decode(std::string_view text) {
    std::string out;
    unsigned acc = 0;
    int bits = 0;
    for (const char c : text) {
        int v = -1;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        // The padding '=' carries no bits and is passed over.
        if (v < 0) continue;
        // Bits already given out are not cleared; they move up and out of the unsigned value, and
        // the mask below hides them.
        acc = acc << 6 | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(acc >> bits & 255);
        }
    }
    return out;
}

TEST(TerminalGraphics, KittySequenceCarriesThePngInChunks) {
    const GraphicsFrame f = plot_image(worked_plot_design(), 0, 0);
    const std::string seq = kitty_image_sequence(f, 9, 18);
    // The cursor goes home first, since the image is placed at the cursor. a=T sends and shows it
    // at once, and f=100 says that the data is PNG.
    ASSERT_EQ(seq.rfind("\x1b[H\x1b_Ga=T,f=100,", 0), 0u);
    // The terminal fits the image to the whole page of cells, whatever its size in pixels.
    EXPECT_NE(seq.find("c=80,r=25"), std::string::npos);
    EXPECT_NE(seq.find("q=2"), std::string::npos);  // no answers that would read as keys

    std::string payload;
    int chunks = 0;
    bool last_seen = false;
    for (std::size_t pos = seq.find("\x1b_G"); pos != std::string::npos; pos = seq.find("\x1b_G", pos + 1)) {
        const std::size_t semi = seq.find(';', pos);
        const std::size_t end = seq.find("\x1b\\", pos);
        ASSERT_NE(end, std::string::npos);
        // The keys lie between the three bytes that open the chunk and the semicolon.
        const std::string keys = seq.substr(pos + 3, semi - pos - 3);
        const std::string data = seq.substr(semi + 1, end - semi - 1);
        EXPECT_LE(data.size(), 4096u);
        // No chunk may follow the one marked m=0.
        EXPECT_FALSE(last_seen);
        last_seen = keys.find("m=0") != std::string::npos;
        if (!last_seen) {
            EXPECT_NE(keys.find("m=1"), std::string::npos);
            // Chunks before the last are full. As 4096 is a multiple of 4, no base64 group is cut,
            // and each chunk holds 3072 bytes of the PNG.
            EXPECT_EQ(data.size(), 4096u);
        }
        payload += data;
        ++chunks;
    }
    EXPECT_TRUE(last_seen);
    // With a single chunk the m=1 branch above would never have been checked.
    EXPECT_GT(chunks, 1);
    EXPECT_EQ(base64_decode(payload), encode_png(f, 9, 18));
}

// A small sixel reader: colour registers, repeats, carriage return and line
// feed of the bands; a later sixel paints over an earlier one.
struct SixelImage {
    int width = 0, height = 0;
    std::vector<int> colour;                 // register of each pixel, -1 where none was set
    std::map<int, std::uint32_t> registers;  // each register's percentages, 0xRRGGBB of 0-100
    int defined_twice = 0;                   // registers defined more than once
    int painted_outside = 0;                 // set bits outside the raster of the image
};

// One index runs through the sequence. `number` moves it past the digits and gives 0 where there
// are none, and each `++i` between two numbers steps over a separator.
SixelImage read_sixel(const std::string& seq) {
    SixelImage img;
    std::size_t i = seq.find("\x1bP");
    i = seq.find('q', i) + 1;
    auto number = [&] {
        int v = 0;
        while (i < seq.size() && seq[i] >= '0' && seq[i] <= '9') v = v * 10 + (seq[i++] - '0');
        return v;
    };
    // The raster attributes are two numbers for the pixel aspect, which are skipped, then width
    // and height. Without them the image stays 0 x 0 and every set bit counts as painted outside.
    if (seq[i] == '"') {
        ++i;
        number();
        ++i;
        number();
        ++i;
        img.width = number();
        ++i;
        img.height = number();
    }
    img.colour.assign(static_cast<std::size_t>(img.width * img.height), -1);
    int colour = 0, x = 0, band = 0;
    while (i < seq.size() && seq[i] != '\x1b') {
        const char c = seq[i];
        if (c == '#') {
            ++i;
            colour = number();
            // With parameters the register is defined and also selected; a bare number only
            // selects it. "#1;2;67;33;0" stores 0x432100 for register 1.
            if (seq[i] == ';') {
                ++i;
                number();
                ++i;
                const int r = number();
                ++i;
                const int g = number();
                ++i;
                const int b = number();
                if (img.registers.count(colour)) ++img.defined_twice;
                img.registers[colour] = static_cast<std::uint32_t>(r << 16 | g << 8 | b);
            }
        } else if (c == '!' || (c >= '?' && c <= '~')) {
            int count = 1;
            if (c == '!') {
                ++i;
                // In "!10~" the count is 10, and the index then stands on '~', whose value 63 sets
                // all six rows in ten columns.
                count = number();
            }
            const int bits = seq[i++] - '?';
            for (int k = 0; k < count; ++k, ++x)
                for (int b = 0; b < 6; ++b) {
                    // A clear bit leaves the pixel as it is, so several colours can be laid over
                    // one band, with a '$' between them.
                    if (!(bits & (1 << b))) continue;
                    // The last band may reach below the image: of 350 rows, band 58 holds just
                    // rows 348 and 349, and its bits 2 to 5 must be clear.
                    if (band * 6 + b < img.height && x < img.width)
                        img.colour[static_cast<std::size_t>((band * 6 + b) * img.width + x)] = colour;
                    else
                        ++img.painted_outside;
                }
        } else if (c == '$') {
            x = 0;
            ++i;
        } else if (c == '-') {
            x = 0;
            ++band;
            ++i;
        } else {
            // Other characters are skipped, so that the loop moves on.
            ++i;
        }
    }
    return img;
}

// An RGB colour as the percentages a sixel register holds.
std::uint32_t percentages(std::uint32_t rgb) {
    // Adding 127 rounds to the nearest percent: 0xAA is 66.7 and becomes 67, 0x55 is 33.3 and
    // becomes 33.
    auto pct = [](std::uint32_t channel) { return (channel * 100 + 127) / 255; };
    return pct(rgb >> 16 & 255) << 16 | pct(rgb >> 8 & 255) << 8 | pct(rgb & 255);
}

// Every pixel shows the colour of its attribute (to the percent, as sixel
// registers hold them), with one register for each colour in use.
TEST(TerminalGraphics, SixelImageDecodesToTheScaledFrame) {
    struct Case {
        const char* what;
        GraphicsFrame frame;
        // 0 leaves the number of registers unchecked.
        std::size_t colours;
    };
    const Case cases[] = {
        {"the worked plot", plot_image(worked_plot_design(), 0, 0), 2},
        {"plot in yellow on blue", plot_image(worked_plot_design(), 0, 0, {14, 1, 1}), 0},
        {"plot 90 degrees, 20 dB, white on black", plot_image(worked_plot_design(), 90, 20, {15, 0, 0}), 0},
        {"one colour", striped_frame(1, 3), 1},
        {"three colours", striped_frame(3, 0), 3},
        {"attribute 0 and 7 both grey", striped_frame(8, 7), 7},
        {"all sixteen", striped_frame(16, 0), 16},
    };
    for (const Case& c : cases) {
        const GraphicsFrame& f = c.frame;
        // The heights 350, 475 and 325 are no multiples of 6, so each size ends in a partly used
        // band.
        for (const auto& [cw, ch] : {std::pair{8, 14}, std::pair{10, 19}, std::pair{6, 13}}) {
            const std::string seq = sixel_image_sequence(f, cw, ch);
            ASSERT_EQ(seq.rfind("\x1b[H\x1b[?80h\x1bP", 0), 0u);
            // These eight characters are the string terminator and the reset of mode 80, which the
            // start of the sequence switched on.
            ASSERT_EQ(seq.substr(seq.size() - 8), "\x1b\\\x1b[?80l");
            const SixelImage img = read_sixel(seq);
            ASSERT_EQ(img.width, 80 * cw);
            ASSERT_EQ(img.height, 25 * ch);
            EXPECT_EQ(img.defined_twice, 0) << c.what;
            EXPECT_EQ(img.painted_outside, 0) << c.what;
            if (c.colours != 0) {
                EXPECT_EQ(img.registers.size(), c.colours) << c.what;
            }
            int differing = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    const int reg = img.colour[static_cast<std::size_t>(y * img.width + x)];
                    // An unpainted pixel has register -1, which is never defined, so it counts as
                    // differing.
                    const auto found = img.registers.find(reg);
                    const std::uint32_t want = percentages(attribute_rgb(f, f.pixel(x * 8 / cw, y * 14 / ch)));
                    if (found == img.registers.end() || found->second != want) ++differing;
                }
            EXPECT_EQ(differing, 0) << c.what << " " << cw << "x" << ch;
        }
    }
}

TEST(TerminalGraphics, TextCellsShowCharactersAndBrailleDots) {
    GraphicsFrame f;
    f.background_palette = 1;
    // Pixels of this attribute become the cell's background instead of dots.
    f.fill_attribute = 7;
    for (int y = 0; y < 14; ++y)
        for (int x = 8; x < 24; ++x) f.pixel(x, y) = 7;  // cells 2 and 3 of row 1: field
    f.pixel(8 + 0, 0) = 14;                              // cell 2: dot 1 (left column, top)
    f.pixel(8 + 7, 13) = 14;                             // cell 2: dot 8 (right column, bottom)
    f.pixel(16 + 5, 8) = 14;                             // cell 3: rows 7-10 of the right column: dot 6
    f.text.at(1, 4) = ScreenCell{0x99, 14, 0};           // Ö
    // The bits count cells from 0, so 3 is column 4 of row 1.
    f.text_written.set(3);
    f.pixel(24, 0) = 14;  // under the text: not shown as dots

    const UnicodeScreen cells = render_text_cells(f);
    EXPECT_EQ(cells[0].ch, U' ');
    // The background colour comes from the palette, while the attribute `bg` of such a cell stays
    // 0.
    EXPECT_EQ(cells[0].bg_rgb, 0x0000AAu);
    // In the braille block each dot is one bit above 0x2800: dot 1 is 0x01, dot 6 is 0x20 and dot
    // 8 is 0x80.
    EXPECT_EQ(cells[1].ch, char32_t{0x2800 + 0x01 + 0x80});
    EXPECT_EQ(cells[1].fg, 14);
    EXPECT_EQ(cells[1].fg_rgb, 0xFFFF55u);
    EXPECT_EQ(cells[1].bg_rgb, 0xAAAAAAu);  // the field under the dots
    EXPECT_EQ(cells[1].bg, 7);
    EXPECT_EQ(cells[2].ch, char32_t{0x2800 + 0x20});
    EXPECT_EQ(cells[3].ch, U'Ö');
    EXPECT_EQ(cells[3].fg, 14);
    EXPECT_EQ(cells[3].bg_rgb, 0x0000AAu);
    EXPECT_EQ(cells[3].bg, 0);
    EXPECT_EQ(cells[0].bg, 0);

    // A dot row shares pixel row 3 with the row below: a pixel there lights both.
    GraphicsFrame g;
    g.pixel(0, 3) = 1;
    EXPECT_EQ(render_text_cells(g)[0].ch, char32_t{0x2800 + 0x01 + 0x02});
}

TEST(TerminalGraphics, PlotAsTextCellsKeepsTheLabels) {
    const GraphicsFrame f = plot_image(worked_plot_design(), 0, 0);
    const UnicodeScreen cells = render_text_cells(f);
    auto text = [&](int row, int from, int to) {
        std::u32string s;
        // Row and column count from 1, the flat array of 80 cells a row from 0.
        for (int col = from; col <= to; ++col) s += cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)].ch;
        return s;
    };
    EXPECT_EQ(text(24, 2, 7), U" -90.0");
    EXPECT_EQ(text(6, 34, 37), U" -10");
    // The bottom axis (pixel row 321) lies in the lowest dot row of text row 23.
    const char32_t axis = cells[static_cast<std::size_t>(22 * 80 + 10)].ch;
    // 0xC0 is dots 7 and 8, the lowest of both columns. Pixel row 321 is 22 * 14 + 13, the last
    // one of text row 23, and a line through the cell lights both.
    EXPECT_EQ((axis - 0x2800) & 0xC0, 0xC0u);
}

}  // namespace
}  // namespace zelbo
