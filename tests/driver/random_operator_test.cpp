// A random operator: long seeded key sequences through the whole program,
// checked before every key.  Nothing may crash or hang, the cursor stays on
// the screen, no undefined number reaches the screen or a report, and the
// program ends only through its ordinary ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "console/scripted_terminal.h"
#include "driver/program.h"
#include "support/screen_case.h"

namespace zelbo::testing {
namespace {

namespace fs = std::filesystem;

std::string screen_text(const TextScreen& s) {
    std::string out;
    for (const ScreenCell& cell : s.cells) out += static_cast<char>(cell.ch);
    return out;
}

// "nan", "inf" or "infinity" as a word of its own, in any case.
bool has_undefined_number(const std::string& text) {
    std::string word;
    auto undefined = [&word] {
        for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return word == "nan" || word == "inf" || word == "infinity";
    };
    for (const char ch : text) {
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            word += ch;
        } else {
            if (undefined()) return true;
            word.clear();
        }
    }
    return undefined();
}

// Keys an impatient or careless operator might type.
std::vector<ScriptItem> random_keys(std::mt19937& rng, int count) {
    static constexpr const char* numbers[] = {"10",   "1.27", "25.4", "12.7", "0",      "1",     "100",  "16",
                                              "-5",   "1E30", "1E39", ".5",   "5.",     "&HFF",  "2.4",  "94",
                                              "25",   "0.5",  "2.5",  "50",   "8",      "9.5",   "1e-30", "-0",
                                              "24.5", "1,5",  "12a",  "99999999", "0.001", "15.1", "-1E38", "3.14159"};
    static constexpr const char* answers = "JNjnDFGQdfgqRHrh0123456789 x.";
    static const Key specials[] = {keys::enter, keys::esc,  keys::tab,  keys::backspace, keys::left,
                                   keys::right, keys::up,   keys::down, keys::home,      keys::end,
                                   keys::ins,   keys::del,  keys::f1,   keys::ctrl_left, keys::ctrl_end};
    std::vector<ScriptItem> items;
    std::uniform_int_distribution<int> kind(0, 99);
    while (static_cast<int>(items.size()) < count) {
        const int k = kind(rng);
        if (k < 40) {
            for (const char* p = numbers[rng() % std::size(numbers)]; *p; ++p)
                items.push_back({ScriptItem::Kind::key, char_key(static_cast<unsigned char>(*p)), 0});
            items.push_back({ScriptItem::Kind::key, keys::enter, 0});
        } else if (k < 75) {
            items.push_back({ScriptItem::Kind::key, char_key(static_cast<unsigned char>(answers[rng() % 29])), 0});
        } else if (k < 90) {
            items.push_back({ScriptItem::Kind::key, specials[rng() % std::size(specials)], 0});
        } else if (k < 97) {
            items.push_back({ScriptItem::Kind::wait, {}, static_cast<int>(rng() % 2500)});
        } else if (k < 99) {
            items.push_back({ScriptItem::Kind::key, char_key(static_cast<unsigned char>(rng() % 256)), 0});
        } else if (rng() % 8 == 0) {
            items.push_back({ScriptItem::Kind::key, keys::ctrl_c, 0});
        }
    }
    return items;
}

class RandomOperator : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zelbo-random-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        old_cwd_ = fs::current_path();
        fs::current_path(dir_);
        ::setenv("ZELBO_PRINTER", (dir_ / "printer.out").c_str(), 1);
    }
    void TearDown() override {
        fs::current_path(old_cwd_);
        fs::remove_all(dir_);
        ::unsetenv("ZELBO_PRINTER");
    }
    fs::path dir_;
    fs::path old_cwd_;
};

TEST_F(RandomOperator, ManyLongSessionsKeepEveryRule) {
    const int sessions = 150;
    const int keys_per_session = 1500;
    long keys_typed = 0;
    int ended = 0;
    for (int seed = 1; seed <= sessions; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        ScriptedTerminal terminal(random_keys(rng, keys_per_session));
        std::string fault;
        terminal.before_key = [&fault](const ScriptedTerminal& t) {
            if (!fault.empty()) return;
            const Cursor c = t.shown_cursor();
            if (c.row < 1 || c.row > 25 || c.col < 1 || c.col > 81) fault = "cursor off the screen";
            if (t.presents_since_key() > 1000) fault = "no key read for over 1000 screens";
            if (has_undefined_number(screen_text(t.shown_screen()))) fault = "undefined number on the screen";
        };
        int status = 0;
        bool finished = false;
        try {
            status = run_program(terminal);
            finished = true;
        } catch (const ScriptEnded&) {
        }
        keys_typed += static_cast<long>(keys_per_session - terminal.keys_left());
        ASSERT_TRUE(fault.empty()) << "seed " << seed << ": " << fault << "\n"
                                   << dump_screen(terminal.shown_screen(), terminal.shown_cursor());
        if (finished) {
            ++ended;
            EXPECT_EQ(status, 0) << "seed " << seed << " ended by a failure:\n"
                                 << dump_screen(terminal.shown_screen(), terminal.shown_cursor());
        }
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_FALSE(has_undefined_number(read_file(entry.path().string())))
                << "seed " << seed << ": undefined number in " << entry.path();
    }
    std::printf("random operator: %d sessions, %ld keys typed, %d ended by the operator\n", sessions, keys_typed,
                ended);
}

}  // namespace
}  // namespace zelbo::testing
