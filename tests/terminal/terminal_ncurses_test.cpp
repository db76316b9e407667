// The real terminal on a pseudo-terminal: what it reads as keys, what it
// sends for the screen, the too-small notice, signals and the end.
#include "terminal/terminal_ncurses.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "text/cp437.h"
#include "console/console.h"
#include "console/failure.h"
#include "console/line_entry.h"

namespace zelbo {
namespace {

using namespace std::chrono_literals;

void set_size(int fd, int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(fd, TIOCSWINSZ, &ws);
}

// A pseudo-terminal whose master side is read by a thread of its own, so
// that the terminal never blocks on a full buffer.
class PtyTerminal : public ::testing::Test {
protected:
    int master = -1;
    int slave = -1;
    termios modes_before{};
    std::unique_ptr<NcursesTerminal> terminal;
    NcursesOptions options{"xterm-256color", GraphicsMode::text};
    std::string typed_before_start;  // waits in the tty's input at the start

    void SetUp() override {
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        set_size(master, 80, 25);
        tcgetattr(slave, &modes_before);
        if (!typed_before_start.empty()) type(typed_before_start);
        // Made before the reader thread, so that the thread shares the blocked
        // signals and a signal raised here reaches the terminal.
        terminal = std::make_unique<NcursesTerminal>(slave, slave, options);
        reader = std::thread([this] { read_master(); });
    }

    void TearDown() override {
        terminal.reset();
        stop = true;
        reader.join();
        close(slave);
        close(master);
    }

    void type(std::string_view bytes) {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    std::string output() {
        std::lock_guard lock(mutex);
        return sent;
    }
    std::size_t output_size() { return output().size(); }
    void forget_output() {
        std::lock_guard lock(mutex);
        sent.clear();
    }
    // Waits until the terminal has sent text (or 5 s have passed).
    bool wait_for_output(std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    // Waits until the terminal has sent nothing for a moment.
    void wait_for_quiet() {
        std::size_t before = output_size();
        for (;;) {
            std::this_thread::sleep_for(30ms);
            const std::size_t now = output_size();
            if (now == before) return;
            before = now;
        }
    }

    Key key() {
        const auto k = terminal->read_key(5000);
        EXPECT_TRUE(k.has_value());
        return k.value_or(Key{});
    }

private:
    std::thread reader;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::string sent;

    void read_master() {
        char buffer[4096];
        while (!stop) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) continue;
            std::lock_guard lock(mutex);
            sent.append(buffer, static_cast<std::size_t>(n));
        }
    }
};

TextScreen page_with(int row, int col, std::string_view cp437) {
    TextScreen s;
    for (auto& cell : s.cells) cell = ScreenCell{' ', 1, 7};
    for (std::size_t i = 0; i < cp437.size(); ++i)
        s.at(row, col + static_cast<int>(i)).ch = static_cast<unsigned char>(cp437[i]);
    return s;
}

TEST_F(PtyTerminal, KeysFromTheBytesTyped) {
    type("a\x1b[D\xc3\xa4\x1b[1;5C\r\x03");
    EXPECT_EQ(key(), char_key('a'));
    EXPECT_EQ(key(), keys::left);
    EXPECT_EQ(key(), char_key(0x84));
    EXPECT_EQ(key(), keys::ctrl_right);
    EXPECT_EQ(key(), keys::enter);
    EXPECT_EQ(key(), keys::ctrl_c);
}

TEST_F(PtyTerminal, LoneEscAfterItsTimeoutAltKeyAsOne) {
    type("\x1b");
    EXPECT_EQ(key(), keys::esc);
    type(
        "\x1b"
        "x");  // at once: Alt+X
    EXPECT_EQ(key(), special_key(45));
    type("\x1b");
    EXPECT_EQ(terminal->read_key(100), std::nullopt);  // longer than the Alt window
    type("x");
    EXPECT_EQ(key(), keys::esc);
    EXPECT_EQ(key(), char_key('x'));
}

// An arrow key whose bytes a slow link spreads apart is still the arrow.
TEST_F(PtyTerminal, SplitSequenceIsStillOneKey) {
    type("\x1b");
    EXPECT_EQ(terminal->read_key(200), std::nullopt);
    type("[1;5");
    EXPECT_EQ(terminal->read_key(200), std::nullopt);
    type("D");
    EXPECT_EQ(key(), keys::ctrl_left);
    EXPECT_EQ(terminal->read_key(400), std::nullopt);
}

TEST_F(PtyTerminal, CharacterOutsideCodePageRingsTheBell) {
    terminal->present(page_with(1, 1, ""), Cursor{1, 1});
    wait_for_quiet();
    forget_output();
    type(
        "\xe2\x82\xac"
        "b");
    EXPECT_EQ(key(), char_key('b'));
    EXPECT_TRUE(wait_for_output("\a"));
}

TEST_F(PtyTerminal, NoKeyWithinTheTimeout) {
    EXPECT_EQ(terminal->read_key(40), std::nullopt);
    EXPECT_EQ(terminal->read_key(0), std::nullopt);
}

TEST_F(PtyTerminal, PageInUnicodeAndThenOnlyWhatChanged) {
    TextScreen page = page_with(2, 1, "Wandstärke █▒"_cp);
    terminal->present(page, Cursor{2, 14});
    EXPECT_TRUE(wait_for_output("Wandst\xc3\xa4rke \xe2\x96\x88\xe2\x96\x92"));
    EXPECT_TRUE(wait_for_output("\x1b[38;5;19m"));   // blue, fixed palette
    EXPECT_TRUE(wait_for_output("\x1b[48;5;248m"));  // on light grey
    wait_for_quiet();
    const std::size_t full_page = output_size();

    forget_output();
    page.at(2, 14).ch = '7';  // an echoed character
    terminal->present(page, Cursor{2, 15});
    EXPECT_TRUE(wait_for_output("7"));
    wait_for_quiet();
    EXPECT_LE(output_size(), 8u) << "full page was " << full_page << " bytes: " << testing::PrintToString(output());

    forget_output();
    terminal->present(page, Cursor{2, 15});  // nothing changed
    wait_for_quiet();
    EXPECT_LT(output_size(), 8u);
}

TEST_F(PtyTerminal, TooSmallWindowHoldsTheKeysUntilItGrows) {
    terminal->present(page_with(17, 31, "BERECHNUNG   EINER"), Cursor{24, 77});
    EXPECT_TRUE(wait_for_output("BERECHNUNG"));
    set_size(master, 70, 20);
    raise(SIGWINCH);
    type("x");
    EXPECT_EQ(terminal->read_key(100), std::nullopt);  // held back while the notice shows
    EXPECT_TRUE(
        wait_for_output("Bitte das Fenster auf mindestens 80 x 25 Zeichen vergr\xc3\xb6\xc3\x9f"
                        "ern !"));
    EXPECT_TRUE(wait_for_output("(jetzt 70 x 20)"));

    forget_output();
    set_size(master, 80, 25);
    raise(SIGWINCH);
    EXPECT_EQ(key(), char_key('x'));
    EXPECT_TRUE(wait_for_output("BERECHNUNG"));  // the page again
}

TEST_F(PtyTerminal, EndingSignalsEndTheProgram) {
    raise(SIGTERM);
    try {
        terminal->read_key(-1);
        FAIL() << "no end";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 128 + SIGTERM);
    }
    raise(SIGHUP);
    try {
        terminal->read_key(-1);
        FAIL() << "no end";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 128 + SIGHUP);
    }
}

// The last page stays in the shell: rows 1 to 23, the question on row 22
// and the farewell on row 23, each row a line (ONLCR makes CR LF of it).
TEST_F(PtyTerminal, FinishLeavesTheLastPageAndTheModes) {
    TextScreen page = page_with(24, 1, " Neue Berechnung ......................... ( J / N ) ? "_cp);
    terminal->present(page, Cursor{24, 56});
    type("n");
    EXPECT_EQ(key(), char_key('n'));
    TextScreen last = page_with(22, 1, " Neue Berechnung ......................... ( J / N ) ? "_cp);
    const std::string_view farewell = " Vielen Dank für die Benutzung von ZELBO"_cp;
    for (std::size_t i = 0; i < farewell.size(); ++i)
        last.at(23, 1 + static_cast<int>(i)).ch = static_cast<unsigned char>(farewell[i]);
    wait_for_quiet();
    forget_output();
    terminal->finish(last, Cursor{24, 1});
    EXPECT_TRUE(wait_for_output("\x1b[?1049l"));  // back from the alternate screen
    std::string rows_1_to_21;
    for (int row = 1; row <= 21; ++row) rows_1_to_21 += "\r\n";
    const std::string page_text = rows_1_to_21 + " Neue Berechnung ......................... ( J / N ) ?\r\n" +
                                  " Vielen Dank f\xc3\xbcr die Benutzung von ZELBO\r\n";
    EXPECT_TRUE(wait_for_output(page_text));
    const std::string out = output();
    EXPECT_LT(out.find("\x1b[?1049l"), out.find(page_text));
    EXPECT_EQ(out.substr(out.size() - page_text.size()), page_text);

    terminal.reset();
    termios modes_after{};
    tcgetattr(slave, &modes_after);
    EXPECT_EQ(modes_after.c_lflag, modes_before.c_lflag);
    EXPECT_EQ(modes_after.c_iflag, modes_before.c_iflag);
    EXPECT_EQ(modes_after.c_oflag, modes_before.c_oflag);
    EXPECT_EQ(std::memcmp(modes_after.c_cc, modes_before.c_cc, sizeof modes_after.c_cc), 0);
}

// A signal ends the program where it waits: only what was written after
// the last key stays in the shell, here nothing.
TEST_F(PtyTerminal, AfterASignalOnlyTheRowsWrittenSinceTheLastKey) {
    const TextScreen page = page_with(3, 1, " Frequenz ? 9.3");
    terminal->present(page, Cursor{3, 16});
    raise(SIGTERM);
    EXPECT_THROW(terminal->read_key(-1), ProgramEnd);
    wait_for_quiet();
    forget_output();
    terminal->finish(page, Cursor{3, 16});
    EXPECT_TRUE(wait_for_output("\x1b[?1049l"));
    wait_for_quiet();
    EXPECT_EQ(output().find("Frequenz"), std::string::npos);
}

TEST_F(PtyTerminal, PageComesBackWholeAfterThePlot) {
    const TextScreen page = page_with(3, 5, "Diagramm");
    terminal->present(page, Cursor{3, 13});
    EXPECT_TRUE(wait_for_output("Diagramm"));
    GraphicsFrame frame;
    terminal->present_graphics(frame);
    wait_for_quiet();
    forget_output();
    terminal->present(page, Cursor{3, 13});
    EXPECT_TRUE(wait_for_output("Diagramm"));
}

// The plot as text: each cell in the terminal's nearest colours of its
// attributes, attribute 0 in the background palette colour of the frame.
TEST_F(PtyTerminal, PlotAsTextInTheColoursOfItsAttributes) {
    GraphicsFrame frame;
    frame.background_palette = 1;  // 0000AA: xterm colour 19
    frame.fill_attribute = 7;      // AAAAAA: xterm colour 248
    for (int y = 0; y < 14; ++y)
        for (int x = 8; x < 16; ++x) frame.pixel(x, y) = 7;
    frame.pixel(8, 0) = 14;  // FFFF55: xterm colour 227
    frame.text.at(2, 1) = ScreenCell{'Z', 14, 0};
    frame.text_written.set(80);
    terminal->present_graphics(frame);
    EXPECT_TRUE(wait_for_output("Z"));
    wait_for_quiet();
    const std::string sent = output();
    EXPECT_NE(sent.find("\x1b[48;5;19m"), std::string::npos);
    EXPECT_NE(sent.find("\x1b[48;5;248m"), std::string::npos);
    EXPECT_NE(sent.find("\x1b[38;5;227m"), std::string::npos);
    EXPECT_NE(sent.find("\xe2\xa0\x81"), std::string::npos);  // the dot in the field's cell
}

struct PtyKittyTerminal : PtyTerminal {
    PtyKittyTerminal() { options.graphics = GraphicsMode::kitty; }
};

TEST_F(PtyKittyTerminal, ImageAtTheTopLeftAndDeletedForThePage) {
    EXPECT_EQ(terminal->graphics_mode(), GraphicsMode::kitty);
    const TextScreen page = page_with(3, 5, "Diagramm");
    terminal->present(page, Cursor{3, 13});
    EXPECT_TRUE(wait_for_output("Diagramm"));
    wait_for_quiet();
    forget_output();
    GraphicsFrame frame;
    terminal->present_graphics(frame);
    EXPECT_TRUE(wait_for_output("\x1b[H"));
    wait_for_quiet();
    forget_output();
    terminal->present_graphics(frame);  // the same image: nothing sent again
    wait_for_quiet();
    EXPECT_EQ(output(), "");
    terminal->present(page, Cursor{3, 13});
    EXPECT_TRUE(wait_for_output("\x1b_Ga=d\x1b\\"));
    EXPECT_TRUE(wait_for_output("Diagramm"));
}

// A terminal that answers the queries at once (its answers already wait in
// the input, with a key typed behind them).
struct PtyAnsweringTerminal : PtyTerminal {
    PtyAnsweringTerminal() {
        options.graphics = std::nullopt;
        typed_before_start = "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4cq";
    }
};

TEST_F(PtyAnsweringTerminal, KittyFoundAndTheKeyKept) {
    EXPECT_EQ(terminal->graphics_mode(), GraphicsMode::kitty);
    EXPECT_TRUE(wait_for_output("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"));
    EXPECT_EQ(key(), char_key('q'));
    EXPECT_EQ(terminal->read_key(50), std::nullopt);  // nothing of the answers leaks
}

const std::string graphics_answers = "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4c";

// The first frame is drawn before the terminal is asked anything.
TEST_F(PtyAnsweringTerminal, FirstFrameBeforeTheQueries) {
    terminal->present(page_with(17, 31, "BERECHNUNG   EINER"), Cursor{24, 77});
    EXPECT_TRUE(wait_for_output("\x1b[c"));
    const std::string out = output();
    EXPECT_LT(out.find("BERECHNUNG"), out.find("\x1b_Gi=31,s=1"));
    EXPECT_EQ(terminal->graphics_mode(), GraphicsMode::kitty);
}

// Answers that come late, or in pieces, while the operator types at a line
// prompt: never a key, never on the page, and still taken as the answers.
struct PtyLateAnswers : PtyTerminal {
    PtyLateAnswers() { options.graphics = std::nullopt; }
};

TEST_F(PtyLateAnswers, NeverKeysNeverOnThePage) {
    struct Case {
        const char* what;
        std::chrono::milliseconds delay;  // after the first frame
        std::size_t piece;                // bytes written at a time
        std::chrono::milliseconds gap;    // between the pieces
    };
    const Case cases[] = {
        {"at once", 0ms, 64, 0ms},
        {"300 ms late", 300ms, 64, 0ms},
        {"2 s late", 2000ms, 64, 0ms},
        {"in single bytes", 0ms, 1, 20ms},
        {"300 ms late in single bytes", 300ms, 1, 20ms},
        {"2 s late in pieces of 5", 2000ms, 5, 50ms},
    };
    for (const auto& t : cases) {
        terminal.reset();  // one terminal at a time
        terminal = std::make_unique<NcursesTerminal>(slave, slave, options);
        Console c{*terminal};
        set_colours(c, 1, 7);
        clear_screen(c);
        present(c);  // the first frame: the queries follow it
        ASSERT_TRUE(wait_for_output("\x1b[c")) << t.what;
        // The operator types "7" at once and "x" and Enter after the answers.
        std::thread answering([&] {
            type("7");
            std::this_thread::sleep_for(t.delay);
            for (std::size_t at = 0; at < graphics_answers.size(); at += t.piece) {
                type(graphics_answers.substr(at, t.piece));
                std::this_thread::sleep_for(t.gap);
            }
            type("x\r");
        });
        const std::string line = ask_text(c, "Name");
        answering.join();
        EXPECT_EQ(line, "7x") << t.what;
        std::string row;
        for (int col = 1; col <= 8; ++col) row += static_cast<char>(c.screen.at(1, col).ch);
        EXPECT_EQ(row, "Name? 7x") << t.what;
        EXPECT_EQ(terminal->read_key(0), std::nullopt) << t.what;
        EXPECT_EQ(terminal->graphics_mode(), GraphicsMode::kitty) << t.what;
        forget_output();
    }
}

// A plot asked for before the answers waits for them only a short time:
// with answers 2 s late it is shown as text, the next one as an image.
TEST_F(PtyLateAnswers, PlotBeforeTheAnswersWaitsOnlyShortly) {
    terminal->present(page_with(1, 1, "Seite"), Cursor{1, 6});
    ASSERT_TRUE(wait_for_output("\x1b[c"));
    std::thread answering([&] {
        std::this_thread::sleep_for(2000ms);
        type(graphics_answers);
        type("q");
    });
    EXPECT_EQ(terminal->graphics_mode(), GraphicsMode::text);
    EXPECT_EQ(key(), char_key('q'));
    answering.join();
    EXPECT_EQ(terminal->graphics_mode(), GraphicsMode::kitty);
}

}  // namespace
}  // namespace zelbo
