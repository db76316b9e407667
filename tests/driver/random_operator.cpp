#include "driver/random_operator.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "scripted/scripted_terminal.h"

namespace zelbo::testing {

void Operator::fault(const std::string& what) {
    if (fault_text.empty())
        fault_text =
            what + " after " + std::to_string(tally_.keys) + " keys in all:\n" + dump_screen(shown, shown_cursor);
}

void Operator::check_before_key() {
    if (shown_cursor.row < 1 || shown_cursor.row > TextScreen::scroll_last_row || shown_cursor.col < 1 ||
        shown_cursor.col > TextScreen::cols + 1)
        fault("cursor off rows 1 to 24");
    if (presents_ > 1000) fault("over 1000 screens shown for one key");
    for (int col = 1; col <= TextScreen::cols; ++col)
        if (!(shown.at(25, col) == ScreenCell{})) fault("row 25 was written");
    if (has_undefined_number(screen_chars(shown))) fault("undefined number on the screen");
}

std::optional<Key> Operator::read_key(int timeout_ms) {
    if (budget_-- <= 0) throw OutOfKeys{};
    check_before_key();
    const bool timed = timeout_ms >= 0;
    const Seen seen = classify(shown, shown_cursor, graphics_, timed);
    if (seen == Seen::printer_notice) ++printer_notices;  // the printout follows, key or not
    last_seen = seen;
    if (queue_.empty()) {
        ++tally_.seen[static_cast<int>(seen)];
        const std::string title = row_text(shown, 2);
        for (std::size_t i = 0; i < change_titles.size(); ++i)
            if (title.starts_with(change_titles[i]) && seen != Seen::other) ++tally_.change_screens[i];
        if (timed && percent() < 75) {  // the pause runs out
            elapsed_ms_ += timeout_ms;
            return std::nullopt;
        }
        if (percent() < 80)
            plan(seen);
        else
            careless();
        if (queue_.empty()) queue_.push_back(keys::enter);
    }
    presents_ = 0;
    elapsed_ms_ += 40 + static_cast<long>(rng_() % 400);
    last_key = queue_.front();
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
    return ClockReading{static_cast<int>(ymd.year()),
                        static_cast<int>(unsigned(ymd.month())),
                        static_cast<int>(unsigned(ymd.day())),
                        static_cast<int>(hms.hours().count()),
                        static_cast<int>(hms.minutes().count()),
                        static_cast<int>(hms.seconds().count()),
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
            if (has(row_text(shown, 23), " Hohlleiter zu breit f"_cp) && percent() < 80)
                type("R");
            else
                type_number({"R", "h", "r", "X"}, "H");
            break;
        case Seen::slot_count: {
            // After the slot-limit message the operator takes at most the
            // count it names.
            // After "erhöhen" it takes more than the last time.
            const int most = max_slots_on_screen(shown);
            if (has(row_text(shown, 23), " Anzahl der Schlitze erhöhen"_cp) && percent() < 80) {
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
        "-5",  "1E30",     "1E39",  "-1E38",          ".5",   "5.", "&HFF",  "&O777", "1e-30", "-0", "1,5",
        "12a", "99999999", "0.001", "3.40282347E+38", "1D10", "+7", "  8  ", "1.5!",  "2#",    "E5", ".",
        "-",   "1E-46",    "7e",    "\"3\""};
    static constexpr Key specials[] = {keys::esc,     keys::tab,  keys::backspace, keys::left,       keys::right,
                                       keys::up,      keys::down, keys::home,      keys::end,        keys::ins,
                                       keys::del,     keys::f1,   keys::ctrl_left, keys::ctrl_right, keys::ctrl_end,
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

}  // namespace zelbo::testing
