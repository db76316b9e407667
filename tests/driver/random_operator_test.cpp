// A random operator: long seeded sessions through the whole program on a
// terminal that makes up each key when the program asks for one, mostly
// the answer an operator would give to what the screen shows (so every
// screen is reached), often a careless one (numbers of every size and sign,
// wrong letters, special keys, Ctrl+C, bursts typed ahead).  Checked before
// every key: the cursor on rows 1 to 24, row 25 untouched, no undefined
// number on the screen or the plot, a bounded amount of work per key; after
// every session: status 0, an end of the flow table, and reports that are
// complete and free of undefined numbers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "scripted/scripted_terminal.h"
#include "app/program.h"
#include "driver/random_operator.h"
#include "support/screen_case.h"

namespace zelbo::testing {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
constexpr bool under_address_sanitizer = __has_feature(address_sanitizer);
#else
constexpr bool under_address_sanitizer = false;
#endif

// The printouts (each ended by a form feed line) and the report files in
// the session's folder.
struct Reports {
    int printouts = 0;
    std::vector<std::string> faults;
};

Reports check_reports(const fs::path& dir) {
    Reports r;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == "ZELBO_G.COL") continue;
        const std::string text = read_file(entry.path().string());
        if (has_undefined_number(text)) r.faults.push_back("undefined number in " + name);
        if (name == "printer.out") {
            for (const char ch : text) r.printouts += ch == '\f';
            if (!text.ends_with("\f\r\n")) r.faults.push_back("the printer file does not end with a page end");
        } else if (name.ends_with(".Txt")) {
            if (!text.ends_with("\r\n") || !has(text, "Datum :")) r.faults.push_back(name + " is not a whole report");
        } else {
            r.faults.push_back("unexpected file " + name);
        }
    }
    return r;
}

// A colour file for the session: missing, good, or one of the bad kinds.
void write_colour_file(std::mt19937& rng, const fs::path& dir) {
    static constexpr const char* texts[] = {"1,7,7", "15 0 15\r\n", "4,63,2",      "99,99,99", "-1,2,3", "a,b,c", "1,2",
                                            "",      "14\n1\n9",    "2.5,3.5,1e3", "1e39,1,1"};
    const fs::path file = dir / "ZELBO_G.COL";
    fs::remove(file);
    const unsigned pick = rng() % (std::size(texts) + 3);
    if (pick >= std::size(texts)) return;  // no colour file
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(texts[pick], f);
    std::fclose(f);
}

// A program that hangs asks for no key: after two minutes without one the
// watchdog names the seed and ends the test program.
class Watchdog {
public:
    Watchdog(const std::atomic<long>& keys_read, const std::atomic<int>& seed)
        : thread_([this, &keys_read, &seed] {
              long last = -1;
              int quiet_s = 0;
              std::unique_lock lock(mutex_);
              while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) {
                  const long now = keys_read;
                  quiet_s = now == last ? quiet_s + 1 : 0;
                  last = now;
                  if (quiet_s >= 120) {
                      std::fprintf(stderr, "random operator: seed %d: no key asked for in 120 s, the program hangs\n",
                                   seed.load());
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

class RandomOperator : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zelbo-random-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        settings_.printer_path = (dir_ / "printer.out").string();
        settings_.report_folder = dir_.string();
        settings_.colour_file_path = (dir_ / "ZELBO_G.COL").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
    Settings settings_;
};

TEST_F(RandomOperator, ManyLongSessionsKeepEveryRuleAndReachEveryScreen) {
    // Under AddressSanitizer every key costs ten times as much.
    const int sessions = under_address_sanitizer ? 80 : 200;
    const int keys_per_session = 1500;
    Tally tally;

    std::atomic<long> keys_read{0};
    std::atomic<int> current_seed{0};
    const Watchdog watchdog(keys_read, current_seed);

    for (int seed = 1; seed <= sessions; ++seed) {
        current_seed = seed;
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        std::mt19937 files_rng(static_cast<unsigned>(seed) * 7919u);
        write_colour_file(files_rng, dir_);
        Operator op(static_cast<unsigned>(seed), keys_per_session, tally);
        op.keys_read = &keys_read;
        int status = 0;
        try {
            status = run_program(op, settings_);
        } catch (const Operator::OutOfKeys&) {
            ++tally.out_of_keys;
        }
        const std::string screen = dump_screen(op.shown, op.shown_cursor);
        ASSERT_TRUE(op.fault_text.empty()) << "seed " << seed << ": " << op.fault_text;
        if (op.finished) {
            ASSERT_EQ(status, 0) << "seed " << seed << " ended by a failure:\n" << screen;
            const std::string shown = screen_chars(op.shown);
            if (has(shown, " Vielen Dank für die Benutzung von ZELBO"_cp))
                ++tally.farewells;
            else if (has(shown, "*Unterbrochen*"))
                ++tally.interrupted;
            else if (op.last_key == char_key('3') && has(shown, " Ende ...."_cp) &&
                     (op.last_seen == Seen::plot_menu || op.last_seen == Seen::pause))
                ++tally.plot_ends;  // typed at the menu, or ahead during the pause after a wrong key there
            else
                FAIL() << "seed " << seed << ": the program ended outside the flow table\n" << screen;
        }
        const Reports reports = check_reports(dir_);
        for (const auto& fault : reports.faults) ADD_FAILURE() << "seed " << seed << ": " << fault;
        EXPECT_EQ(reports.printouts, op.printer_notices) << "seed " << seed << ": printouts lost or doubled";
        tally.printouts += reports.printouts;
        for (const auto& entry : fs::directory_iterator(dir_)) tally.report_files += entry.path().extension() == ".Txt";
    }

    std::printf(
        "random operator: %d sessions, %ld keys; ends: %ld farewells, %ld from the plot menu, %ld by "
        "Ctrl+C, %ld ran out of keys; %ld printouts, %ld report files, %ld plots\n",
        sessions, tally.keys, tally.farewells, tally.plot_ends, tally.interrupted, tally.out_of_keys, tally.printouts,
        tally.report_files, tally.plots);
    std::printf("random operator: keys at each screen:");
    for (int i = 0; i < static_cast<int>(Seen::count); ++i) std::printf(" %s %ld", seen_names[i], tally.seen[i]);
    std::printf("\nrandom operator: keys at the change screens:");
    for (std::size_t i = 0; i < change_titles.size(); ++i)
        std::printf(" %s %ld", cp437_to_utf8(change_titles[i]).c_str(), tally.change_screens[i]);
    std::printf("\n");

    // The operator reached every screen, every change screen and every end.
    for (int i = 0; i < static_cast<int>(Seen::other); ++i)
        EXPECT_GT(tally.seen[i], 0) << "no key was typed at " << seen_names[i];
    for (std::size_t i = 0; i < change_titles.size(); ++i)
        EXPECT_GT(tally.change_screens[i], 0) << "never at " << cp437_to_utf8(change_titles[i]);
    EXPECT_GT(tally.farewells, 0);
    EXPECT_GT(tally.plot_ends, 0);
    EXPECT_GT(tally.interrupted, 0);
    EXPECT_GT(tally.printouts, 0);
    EXPECT_GT(tally.report_files, 0);
    EXPECT_GT(tally.plots, 0);
}

}  // namespace
}  // namespace zelbo::testing
