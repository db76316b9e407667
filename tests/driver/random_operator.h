// The random operator: a terminal that makes up each key when the program
// asks for one, mostly the answer an operator would give to what the screen
// shows, often a careless one, and checks the screen before every key.
#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "console/terminal.h"
#include "driver/random_operator_screen.h"

namespace zelbo::testing {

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
    Operator(unsigned seed, int key_budget, Tally& tally) : rng_(seed), budget_(key_budget), tally_(tally) {}

    void present(const TextScreen& screen, Cursor cursor) override {
        ++presents_;
        shown = screen;
        shown_cursor = cursor;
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
        finished = true;
    }

    struct OutOfKeys {};
    std::string fault_text;  // the first rule broken
    bool finished = false;
    Seen last_seen = Seen::other;
    std::atomic<long>* keys_read = nullptr;  // for the watchdog
    Key last_key;
    int printer_notices = 0;
    TextScreen shown;
    Cursor shown_cursor;

private:
    void fault(const std::string& what);
    void check_before_key();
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
    int last_slots_ = 16;  // the slot count typed last
};

}  // namespace zelbo::testing
