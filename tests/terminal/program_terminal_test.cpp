// The built program on a pseudo-terminal: how it takes the terminal at the
// start and gives it back at every end, also when the terminal stops
// reading.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "terminal/program_on_pty.h"

namespace zelbo::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view enter_alternate = "\x1b[?1049h";
constexpr std::string_view leave_alternate = "\x1b[?1049l";
constexpr std::string_view keyboard_protocol_off = "\x1b[>0u";
constexpr std::string_view keyboard_protocol_back = "\x1b[<u";
constexpr std::string_view banner_end = "<Return>";

std::size_t count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Until the banner stands, the terminal is switched to the alternate screen
// once and never back (the shell's page cannot flash between two switches),
// and the kitty keyboard protocol is pushed off on it before the first
// character of the page.  At the end it is popped back before the alternate
// screen is left.
TEST(ProgramOnTerminal, AlternateScreenOnceAndKeyboardProtocolOff) {
    ProgramOnPty program;
    ASSERT_TRUE(program.read_until(banner_end)) << program.output;
    const std::string start = program.output.substr(0, program.output.find(banner_end));
    EXPECT_EQ(count(start, enter_alternate), 1u) << ::testing::PrintToString(start.substr(0, 300));
    EXPECT_EQ(count(start, leave_alternate), 0u) << ::testing::PrintToString(start.substr(0, 300));
    const auto off = start.find(keyboard_protocol_off);
    ASSERT_NE(off, std::string::npos);
    EXPECT_GT(off, start.find(enter_alternate));
    EXPECT_LT(off, start.find("\xe2\x96\x88"));  // the banner's first block

    const std::size_t before_end = program.output.size();
    kill(program.pid, SIGTERM);
    EXPECT_TRUE(program.read_until(leave_alternate, before_end)) << ::testing::PrintToString(program.output);
    EXPECT_EQ(program.wait_exit(10s), 128 + SIGTERM);
    const std::string end = program.output.substr(before_end);
    const auto back = end.find(keyboard_protocol_back);
    ASSERT_NE(back, std::string::npos) << ::testing::PrintToString(end);
    EXPECT_LT(back, end.rfind(leave_alternate));
}

// A terminal left non-blocking by an earlier program: while the program
// runs its terminal blocks (a terminal that stops reading makes it wait in
// its write, not spin on EAGAIN), and the flag is back after the end.
TEST(ProgramOnTerminal, NonBlockingTerminalBlocksWhileRunningAndIsGivenBack) {
    for (const bool blocked_at_the_end : {false, true}) {
        SCOPED_TRACE(blocked_at_the_end ? "ended while its output is blocked" : "ended at a key wait");
        ProgramOnPty program;
        const int flags = fcntl(program.slave, F_GETFL);
        ASSERT_EQ(fcntl(program.slave, F_SETFL, flags | O_NONBLOCK), 0);
        ASSERT_TRUE(program.read_until(banner_end)) << program.output;
        EXPECT_EQ(fcntl(program.slave, F_GETFL) & O_NONBLOCK, 0);
        if (blocked_at_the_end) {
            ASSERT_TRUE(program.block_output()) << "the program never waited in its write";
        }
        kill(program.pid, SIGTERM);
        EXPECT_EQ(program.wait_exit(10s), 128 + SIGTERM);
        EXPECT_NE(fcntl(program.slave, F_GETFL) & O_NONBLOCK, 0);
    }
}

// A terminal that reads nothing (a frozen emulator) blocks the program's
// writes: SIGTERM, SIGHUP and SIGINT end it all the same, with the shell's
// modes back, and the alternate screen left once the terminal reads again.
TEST(ProgramOnTerminal, SignalsEndTheProgramWhileItsOutputIsBlocked) {
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        ProgramOnPty program;
        const std::string modes_before = shell_modes(program.slave);
        ASSERT_TRUE(program.read_until(banner_end)) << program.output;
        ASSERT_TRUE(program.block_output()) << "the program never waited in its write";
        kill(program.pid, sig);
        // Without the end at once it waits as long as the terminal does.
        EXPECT_EQ(program.wait_exit(10s), 128 + sig);
        EXPECT_EQ(shell_modes(program.slave), modes_before);
        // What the terminal still holds may take a while to come through.
        const std::size_t read_before = program.output.size();
        EXPECT_TRUE(program.read_until(leave_alternate, read_before))
            << ::testing::PrintToString(program.output.substr(read_before, 400));
    }
}

}  // namespace
}  // namespace zelbo::testing
