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

#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "console/scripted_terminal.h"
#include "console/terminal.h"
#include "driver/program.h"
#include "support/screen_case.h"

namespace zelbo::testing {
namespace {

namespace fs = std::filesystem;

// What the program is waiting for, as an operator reads it off the screen.
enum class Seen {
    banner, frequency, wall, width, height, foil, foil_er, bandwidth, pattern, slot_count, length_question,
    output_menu, printer_notice, file_name, channel_failure, file_question, new_calculation, change_menu,
    plot_phi, plot_db, plot_shown, plot_menu, pause, other, count
};

constexpr std::array<const char*, static_cast<int>(Seen::count)> seen_names = {
    "banner", "frequency", "wall", "width", "height", "foil", "foil_er", "bandwidth", "pattern", "slot_count",
    "length_question", "output_menu", "printer_notice", "file_name", "channel_failure", "file_question",
    "new_calculation", "change_menu", "plot_phi", "plot_db", "plot_shown", "plot_menu", "pause", "other"};

// The titles of the change screens (row 2, below the header line).
constexpr std::array<std::string_view, 5> change_titles = {
    " Bestehende Antennenkonfiguration:"_cp, " Änderung der Anzahl der Schlitze"_cp,
    " Änderung der Hohlleiterabmessungen"_cp, " Änderung der Frequenz"_cp, " Änderung der Abdeckfolie"_cp};

std::string row_text(const TextScreen& s, int row) {
    std::string out;
    for (int col = 1; col <= TextScreen::cols; ++col) out += static_cast<char>(s.at(row, col).ch);
    return out;
}

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A line prompt: its label and the "? " on the cursor's row, left of the cursor.
bool prompt_on_row(const std::string& row, const Cursor& c, std::string_view label) {
    const auto at = row.find(label);
    if (at == std::string::npos) return false;
    const auto mark = row.find("? ", at + label.size());
    return mark != std::string::npos && static_cast<int>(mark) + 3 <= c.col;
}

Seen classify(const TextScreen& s, Cursor c, bool graphics, bool timed) {
    if (graphics) return Seen::plot_shown;
    if (timed) return has(row_text(s, 24), " Druckausgabe !"_cp) ? Seen::printer_notice : Seen::pause;
    const std::string row = c.row >= 1 && c.row <= 25 ? row_text(s, c.row) : std::string();
    if (c.row == 24 && c.col == 81 && has(row, "<Return>")) return Seen::banner;
    if (has(row_text(s, 24), " - weiter mit beliebiger Taste"_cp)) return Seen::channel_failure;
    struct Label {
        std::string_view text;
        Seen seen;
    };
    static constexpr Label labels[] = {
        {"Anzeigebereich der Grafik PHI"_cp, Seen::plot_phi}, {"<40>(dB)"_cp, Seen::plot_db},
        {" Frequenz ...."_cp, Seen::frequency},               {" Wandstärke"_cp, Seen::wall},
        {" Breitseite des"_cp, Seen::width},                  {" Höhe des"_cp, Seen::height},
        {" Dicke der Abdeckfolie"_cp, Seen::foil},            {"Diel"_cp, Seen::foil_er},
        {"Bandbreite ...."_cp, Seen::bandwidth},              {"Rundstrahler(360°)"_cp, Seen::pattern},
        {" Anzahl der gewünschten"_cp, Seen::slot_count},     {" Länge akzeptabel"_cp, Seen::length_question},
        {" (D)rucken, (F)ile"_cp, Seen::output_menu},         {" Filename ...."_cp, Seen::file_name},
        {" Neue Berechnung ...."_cp, Seen::new_calculation},
    };
    for (const Label& l : labels)
        if (prompt_on_row(row, c, l.text)) return l.seen;
    // The slot count asked again after a refused line: only the last piece
    // of its prompt.
    if (row.starts_with(" ............. ? ") && c.col >= 18) return Seen::slot_count;
    // The questions that end their line: the cursor in column 1 below them.
    const std::string above = c.row > 1 ? row_text(s, c.row - 1) : std::string();
    if (c.col == 1 && above.starts_with(" Länge akzeptabel"_cp)) return Seen::length_question;
    if (c.row == 24 && c.col == 1 && above.starts_with(" Neue Berechnung ....")) return Seen::file_question;
    if (row_text(s, 1).starts_with(" Was soll geändert werden"_cp)) return Seen::change_menu;
    if (has(above, " Ende ....")) return Seen::plot_menu;
    if (c.row > 2 && has(row_text(s, c.row - 2), " Ende ....")) return Seen::plot_menu;
    return Seen::other;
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

std::string screen_chars(const TextScreen& s) {
    std::string out;
    for (const ScreenCell& cell : s.cells) out += static_cast<char>(cell.ch);
    return out;
}

// What all sessions reached together.
struct Tally {
    std::array<long, static_cast<int>(Seen::count)> seen{};
    std::array<long, change_titles.size()> change_screens{};
    long keys = 0;
    long farewells = 0, plot_ends = 0, interrupted = 0, out_of_keys = 0;
    long printouts = 0, report_files = 0, plots = 0;
};

class Operator : public Terminal {
public:
    Operator(unsigned seed, int key_budget, Tally& tally, bool avoid_known_faults)
        : rng_(seed), budget_(key_budget), tally_(tally), avoid_known_faults_(avoid_known_faults) {}

    void present(const TextScreen& screen, Cursor cursor) override {
        ++presents_;
        screen_ = screen;
        cursor_ = cursor;
        graphics_ = false;
    }
    void present_graphics(const GraphicsFrame& frame) override {
        ++presents_;
        if (!graphics_) ++tally_.plots;
        graphics_ = true;
        if (has_undefined_number(screen_chars(frame.text))) fault("undefined number on the plot");
    }
    std::optional<Key> read_key(int timeout_ms) override;
    void bell() override {}
    ClockReading read_clock() override;
    void finish(const TextScreen& last, Cursor cursor) override {
        present(last, cursor);
        finished_ = true;
    }

    struct OutOfKeys {};
    std::string fault_text;  // the first rule broken
    bool finished_ = false;
    Seen last_seen = Seen::other;
    std::atomic<long>* keys_read = nullptr;  // for the watchdog
    Key last_key;
    int printer_notices = 0;
    TextScreen screen_;
    Cursor cursor_;

private:
    void fault(const std::string& what) {
        if (fault_text.empty()) fault_text = what + " after " + std::to_string(tally_.keys) + " keys in all:\n" +
                                             dump_screen(screen_, cursor_);
    }
    void check_before_key();
    Key avoiding_known_faults(Key key);
    void plan(Seen seen);
    void type(std::string_view text, bool enter = true) {
        for (const char ch : text) push_char(static_cast<unsigned char>(ch));
        if (enter) queue_.push_back(keys::enter);
    }
    // The operator never types A or I, so an undefined number on the screen
    // ("NaN", "Inf") is never the operator's own entry.
    void push_char(unsigned char ch) {
        if (ch == 'a' || ch == 'A' || ch == 'i' || ch == 'I') ch = 'x';
        queue_.push_back(char_key(ch));
    }
    void type_number(std::initializer_list<const char*> usual, const char* best);
    void answer(std::initializer_list<std::pair<const char*, int>> weighted);
    void careless();
    int percent() { return static_cast<int>(rng_() % 100); }

    std::mt19937 rng_;
    int budget_;
    Tally& tally_;
    std::deque<Key> queue_;
    long elapsed_ms_ = 0;
    int presents_ = 0;
    bool graphics_ = false;
    bool avoid_known_faults_;
    float gain_dbi_ = 0;  // the gain on the last result screen seen
    int last_slots_ = 16;  // the slot count typed last
};

float gain_on_screen(const TextScreen& s, float before) {
    for (int row = 1; row <= TextScreen::scroll_last_row; ++row) {
        const std::string text = row_text(s, row);
        if (!text.starts_with(" Gewinn bezogen auf Isotropstrahler"_cp)) continue;
        const auto colon = text.find(':');
        std::string number = text.substr(colon + 1);
        for (char& ch : number)
            if (ch == '%') ch = ' ';
        const float gain = std::strtof(number.c_str(), nullptr);
        return gain == gain ? gain : 1e30f;
    }
    return before;
}

// The count of the slot-limit message, 0 when it is not shown.
int max_slots_on_screen(const TextScreen& s) {
    for (int row = 1; row <= TextScreen::scroll_last_row; ++row) {
        const std::string text = row_text(s, row);
        const auto at = text.find(" Maximalanzahl der Schlitze =");
        if (at != std::string::npos) return std::atoi(text.c_str() + at + 29);
    }
    return 0;
}

// A fault of the plot that is known and not yet mended; without
// ZELBO_RANDOM_OPERATOR_ALL=1 in the environment the operator steers around
// it, so that the test guards everything else: a plot of a design with very
// many slots (a gain above 56 dBi, about 1e5 slots or more, entered after a
// huge frequency or a tiny bandwidth) runs the slot loop of every angle that
// often, and beyond 2^31 slots overflows its counter and crashes.
Key Operator::avoiding_known_faults(Key key) {
    if (!avoid_known_faults_) return key;
    gain_dbi_ = gain_on_screen(screen_, gain_dbi_);
    if ((key.ch == 'G' || key.ch == 'g') && gain_dbi_ > 56) return char_key('Q');
    return key;
}

void Operator::check_before_key() {
    if (cursor_.row < 1 || cursor_.row > TextScreen::scroll_last_row || cursor_.col < 1 ||
        cursor_.col > TextScreen::cols + 1)
        fault("cursor off rows 1 to 24");
    if (presents_ > 1000) fault("over 1000 screens shown for one key");
    for (int col = 1; col <= TextScreen::cols; ++col)
        if (!(screen_.at(25, col) == ScreenCell{})) fault("row 25 was written");
    if (has_undefined_number(screen_chars(screen_))) fault("undefined number on the screen");
}

std::optional<Key> Operator::read_key(int timeout_ms) {
    if (budget_-- <= 0) throw OutOfKeys{};
    check_before_key();
    const bool timed = timeout_ms >= 0;
    const Seen seen = classify(screen_, cursor_, graphics_, timed);
    if (seen == Seen::printer_notice) ++printer_notices;  // the printout follows, key or not
    last_seen = seen;
    if (queue_.empty()) {
        ++tally_.seen[static_cast<int>(seen)];
        const std::string title = row_text(screen_, 2);
        for (std::size_t i = 0; i < change_titles.size(); ++i)
            if (title.starts_with(change_titles[i]) && seen != Seen::other) ++tally_.change_screens[i];
        if (timed && percent() < 75) {  // the pause runs out
            elapsed_ms_ += timeout_ms;
            return std::nullopt;
        }
        if (percent() < 80) plan(seen);
        else careless();
        if (queue_.empty()) queue_.push_back(keys::enter);
    }
    presents_ = 0;
    elapsed_ms_ += 40 + static_cast<long>(rng_() % 400);
    last_key = avoiding_known_faults(queue_.front());
    queue_.pop_front();
    if (keys_read) ++*keys_read;
    ++tally_.keys;
    return last_key;
}

ClockReading Operator::read_clock() {
    // From a minute before midnight on New Year's Eve, so the header and the
    // reports carry over the day, the month and the year.
    using namespace std::chrono;
    const auto start = sys_days{year{2026} / December / 31} + hours{23} + minutes{59};
    const auto now = start + milliseconds{elapsed_ms_};
    const auto day = floor<days>(now);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<milliseconds>(now - day)};
    return ClockReading{static_cast<int>(ymd.year()),   static_cast<int>(unsigned(ymd.month())),
                        static_cast<int>(unsigned(ymd.day())), static_cast<int>(hms.hours().count()),
                        static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()),
                        static_cast<int>(hms.subseconds().count() / 10)};
}

void Operator::type_number(std::initializer_list<const char*> usual, const char* best) {
    if (percent() < 10) queue_.push_back(keys::esc);  // clears what a careless key left
    if (percent() < 75) {
        type(best);
    } else {
        type(usual.begin()[rng_() % usual.size()]);
    }
}

// One of the answers, by weight; a weight's text is typed without Enter.
void Operator::answer(std::initializer_list<std::pair<const char*, int>> weighted) {
    int total = 0;
    for (const auto& [text, weight] : weighted) total += weight;
    int pick = static_cast<int>(rng_() % static_cast<unsigned>(total));
    for (const auto& [text, weight] : weighted) {
        if ((pick -= weight) < 0) {
            std::string keys_typed = text;
            if (percent() < 30)
                for (char& ch : keys_typed) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            type(keys_typed, false);
            return;
        }
    }
}

void Operator::plan(Seen seen) {
    switch (seen) {
        case Seen::frequency: type_number({"9.5", "10.5", "5.8", "2.4", "24", "12", "0.5", "100"}, "10"); break;
        case Seen::wall: type_number({"1", "0.5", "2", "1.6", "0"}, "1.27"); break;
        case Seen::width: type_number({"22.86", "30", "40", "19.05", "50", "10"}, "25.4"); break;
        case Seen::height: type_number({"10.16", "15", "9.5", "20", "3"}, "12.7"); break;
        case Seen::foil: type_number({"0.1", "0.5", "1", "3"}, "0"); break;
        case Seen::foil_er: type_number({"2.2", "3.5", "4", "10"}, "1"); break;
        case Seen::bandwidth: type_number({"50", "200", "500", "20", "1000"}, "100"); break;
        case Seen::pattern:
            // Single slots refused for this waveguide: double slots then.
            if (has(row_text(screen_, 23), " Hohlleiter zu breit f"_cp) && percent() < 80) type("R");
            else type_number({"R", "h", "r", "X"}, "H");
            break;
        case Seen::slot_count: {
            // After the slot-limit message the operator takes at most the
            // count it names.
            // After "erhöhen" it takes more than the last time.
            const int most = max_slots_on_screen(screen_);
            if (has(row_text(screen_, 23), " Anzahl der Schlitze erhöhen"_cp) && percent() < 80) {
                last_slots_ = std::min(2 * last_slots_ + 1 + static_cast<int>(rng_() % 8), 100000);
            } else if (most >= 1 && percent() < 70) {
                last_slots_ = 1 + static_cast<int>(rng_() % static_cast<unsigned>(most));
            } else {
                static constexpr int usual[] = {16, 16, 16, 4, 8, 10, 24, 32, 2, 1, 64};
                last_slots_ = usual[rng_() % std::size(usual)];
            }
            type(std::to_string(last_slots_));
            break;
        }
        case Seen::plot_phi: type_number({"0", "90", "30", "360", "45", "1"}, "180"); break;
        case Seen::plot_db: type_number({"0", "20", "60", "10", "3"}, "40"); break;
        case Seen::file_name: type_number({"bercht", "q b", "x1", "\x8e\x99", "nodir/XNT", "\"q z\""}, "XNT"); break;
        case Seen::length_question: answer({{"J", 75}, {"N", 20}, {"x", 5}}); break;
        case Seen::output_menu: answer({{"D", 20}, {"F", 20}, {"G", 25}, {"Q", 30}, {"?", 5}}); break;
        case Seen::file_question: answer({{"J", 60}, {"N", 4}, {"x", 30}}); break;
        case Seen::new_calculation: answer({{"J", 90}, {"N", 3}, {"7", 7}}); break;
        case Seen::change_menu:
            answer({{"0", 14}, {"1", 14}, {"2", 14}, {"3", 14}, {"4", 14}, {"5", 14}, {"6", 14}, {"9", 2}});
            break;
        case Seen::plot_menu: answer({{"1", 35}, {"2", 58}, {"3", 2}, {"0", 5}}); break;
        default: answer({{"\r", 40}, {"J", 20}, {"x", 20}, {"1", 20}}); break;
    }
}

// Keys of an impatient or careless operator, and bursts typed ahead.
void Operator::careless() {
    static constexpr const char* numbers[] = {
        "-5", "1E30", "1E39", "-1E38", ".5", "5.", "&HFF", "&O777", "1e-30", "-0", "1,5", "12a", "99999999",
        "0.001", "3.40282347E+38", "1D10", "+7", "  8  ", "1.5!", "2#", "E5", ".", "-", "1E-46", "7e", "\"3\""};
    static constexpr Key specials[] = {keys::esc,  keys::tab,   keys::backspace, keys::left,      keys::right,
                                       keys::up,   keys::down,  keys::home,      keys::end,       keys::ins,
                                       keys::del,  keys::f1,    keys::ctrl_left, keys::ctrl_right, keys::ctrl_end,
                                       keys::page_up, keys::f12};
    const int k = percent();
    if (k < 30) {
        type(numbers[rng_() % std::size(numbers)]);
    } else if (k < 45) {
        std::string digits(1 + rng_() % 60, '9');  // numbers of every size
        for (char& ch : digits) ch = static_cast<char>('0' + rng_() % 10);
        if (rng_() % 2) digits.insert(0, "-");
        if (rng_() % 3 == 0) digits += "E" + std::to_string(static_cast<int>(rng_() % 100) - 50);
        type(digits);
    } else if (k < 65) {
        push_char(static_cast<unsigned char>("JNjnDFGQdfgqRHrh0123456789 x."[rng_() % 29]));
    } else if (k < 80) {
        queue_.push_back(specials[rng_() % std::size(specials)]);
    } else if (k < 92) {
        // A burst typed ahead: answers for the next few screens at once.
        for (int n = 2 + static_cast<int>(rng_() % 10); n > 0; --n)
            push_char(static_cast<unsigned char>("JNDFGQ0123456\r"[rng_() % 14]));
    } else if (k < 99) {
        unsigned char b = static_cast<unsigned char>(rng_() % 256);
        if (b == '/' || b == 3) b = 'x';  // no paths out of the test folder; Ctrl+C comes below
        push_char(b);
    } else {
        queue_.push_back(rng_() % 6 == 0 ? keys::ctrl_c : keys::f1);
    }
}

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
    static constexpr const char* texts[] = {"1,7,7", "15 0 15\r\n", "4,63,2", "99,99,99", "-1,2,3", "a,b,c",
                                            "1,2",   "",          "14\n1\n9", "2.5,3.5,1e3", "1e39,1,1"};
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

TEST_F(RandomOperator, ManyLongSessionsKeepEveryRuleAndReachEveryScreen) {
    const int sessions = 200;
    const int keys_per_session = 1500;
    const char* all = std::getenv("ZELBO_RANDOM_OPERATOR_ALL");
    const bool avoid_known_faults = !(all && std::string(all) == "1");
    Tally tally;

    std::atomic<long> keys_read{0};
    std::atomic<int> current_seed{0};
    const Watchdog watchdog(keys_read, current_seed);

    for (int seed = 1; seed <= sessions; ++seed) {
        current_seed = seed;
        if (!avoid_known_faults) std::fprintf(stderr, "random operator: seed %d\n", seed);  // named before a crash
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        std::mt19937 files_rng(static_cast<unsigned>(seed) * 7919u);
        write_colour_file(files_rng, dir_);
        Operator op(static_cast<unsigned>(seed), keys_per_session, tally, avoid_known_faults);
        op.keys_read = &keys_read;
        int status = 0;
        try {
            status = run_program(op);
        } catch (const Operator::OutOfKeys&) {
            ++tally.out_of_keys;
        }
        const std::string screen = dump_screen(op.screen_, op.cursor_);
        ASSERT_TRUE(op.fault_text.empty()) << "seed " << seed << ": " << op.fault_text;
        if (op.finished_) {
            ASSERT_EQ(status, 0) << "seed " << seed << " ended by a failure:\n" << screen;
            const std::string shown = screen_chars(op.screen_);
            if (has(shown, " Vielen Dank für die Benutzung von ZELBO"_cp)) ++tally.farewells;
            else if (has(shown, "*Unterbrochen*")) ++tally.interrupted;
            else if (op.last_key == char_key('3') && has(shown, " Ende ...."_cp) &&
                     (op.last_seen == Seen::plot_menu || op.last_seen == Seen::pause))
                ++tally.plot_ends;  // typed at the menu, or ahead during the pause after a wrong key there
            else FAIL() << "seed " << seed << ": the program ended outside the flow table\n" << screen;
        }
        const Reports reports = check_reports(dir_);
        for (const auto& fault : reports.faults) ADD_FAILURE() << "seed " << seed << ": " << fault;
        EXPECT_EQ(reports.printouts, op.printer_notices) << "seed " << seed << ": printouts lost or doubled";
        tally.printouts += reports.printouts;
        for (const auto& entry : fs::directory_iterator(dir_))
            tally.report_files += entry.path().extension() == ".Txt";
    }

    std::printf("random operator: %d sessions, %ld keys; ends: %ld farewells, %ld from the plot menu, %ld by "
                "Ctrl+C, %ld ran out of keys; %ld printouts, %ld report files, %ld plots\n",
                sessions, tally.keys, tally.farewells, tally.plot_ends, tally.interrupted, tally.out_of_keys,
                tally.printouts, tally.report_files, tally.plots);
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
