/*
 * Turns a key script into key and wait items and plays them back to a program as terminal input.
 * parse_key_script builds the list, the constructor and add_keys store it, and read_key walks it
 * with next_, which never goes back. Time is a counter moved on by the script's waits alone, and
 * read_clock adds it to the start time. The present calls keep copies of what was shown, which
 * dump_screen can turn into text.
 */
#include "scripted/scripted_terminal.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "text/cp437.h"

namespace zelbo {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

constexpr NamedKey named_keys[] = {
    {"Enter", keys::enter},
    {"Esc", keys::esc},
    {"Tab", keys::tab},
    {"BS", keys::backspace},
    {"Left", keys::left},
    {"Right", keys::right},
    {"Up", keys::up},
    {"Down", keys::down},
    {"Home", keys::home},
    {"End", keys::end},
    {"Ins", keys::ins},
    {"Del", keys::del},
    {"PgUp", keys::page_up},
    {"PgDn", keys::page_down},
    {"C-Left", keys::ctrl_left},
    {"C-Right", keys::ctrl_right},
    {"C-End", keys::ctrl_end},
    {"C-c", keys::ctrl_c},
    {"F11", keys::f11},
    {"F12", keys::f12},
    {"lt", char_key('<')},
};

// The table is searched first, so F11 and F12 never reach the formula, which holds for F1 to F10
// alone: F1 gives 59, F10 gives 68. F13 gives nullopt, which parse_key_script reports as unknown.
std::optional<Key> key_named(std::string_view name) {
    for (const auto& k : named_keys)
        if (k.name == name) return k.key;
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::stoi(std::string(name.substr(1)));
        if (n >= 1 && n <= 10) return special_key(static_cast<unsigned char>(58 + n));
    }
    return std::nullopt;
}

}  // namespace

std::vector<ScriptItem> parse_key_script(std::string_view script) {
    std::vector<ScriptItem> items;
    // The loop header has no step, so each branch must move i on itself.
    for (std::size_t i = 0; i < script.size();) {
        const char ch = script[i];
        if (ch == '\n' || ch == '\r') {
            ++i;
            continue;
        }
        if (ch == '<') {
            const auto close = script.find('>', i);
            if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
            const std::string_view name = script.substr(i + 1, close - i - 1);
            i = close + 1;
            if (name.starts_with("wait ")) {
                items.push_back({ScriptItem::Kind::wait, {}, std::stoi(std::string(name.substr(5)))});
                continue;
            }
            const auto key = key_named(name);
            if (!key) throw std::invalid_argument("unknown key <" + std::string(name) + ">");
            items.push_back({ScriptItem::Kind::key, *key, 0});
            continue;
        }
        const auto cp = decode_utf8(script, i);
        const auto b = cp ? unicode_to_cp437(*cp) : std::nullopt;
        if (!b) throw std::invalid_argument("key script character without a code page 437 form");
        items.push_back({ScriptItem::Kind::key, char_key(*b), 0});
    }
    return items;
}

ScriptedTerminal::ScriptedTerminal(std::vector<ScriptItem> script, ClockReading start)
    : script_(std::move(script)), start_(start) {}

// The whole text is parsed before the first item is appended, so a script that throws leaves
// script_ as it was.
void ScriptedTerminal::add_keys(std::string_view script) {
    for (auto& item : parse_key_script(script)) script_.push_back(item);
}

void ScriptedTerminal::present(const TextScreen& screen, Cursor cursor) {
    ++presents_since_key_;
    shown_screen_ = screen;
    shown_cursor_ = cursor;
}

void ScriptedTerminal::present_graphics(const GraphicsFrame& frame) {
    ++presents_since_key_;
    last_graphics_ = frame;
    ++graphics_shown_;
}

std::optional<Key> ScriptedTerminal::read_key(int timeout_ms) {
    for (;;) {
        if (next_ >= script_.size()) {
            if (timeout_ms == 0) return std::nullopt;  // only a look whether a key waits
            // Nothing has changed by now, so a test can catch this, call add_keys and read on.
            throw ScriptEnded{};
        }
        const ScriptItem& item = script_[next_];
        if (item.kind == ScriptItem::Kind::key) {
            // Runs before the count is reset, so the callback still sees how many screens were
            // shown since the previous key.
            if (before_key) before_key(*this);
            presents_since_key_ = 0;
            ++next_;
            return item.key;
        }
        // Negative means the wait at next_ has not begun; what is left must outlast this call, as
        // one wait can span several timeouts.
        if (pending_wait_ms_ < 0) pending_wait_ms_ = item.wait_ms;
        // With <wait 500>, read_key(200) returns no key and leaves 300; read_key(300) then uses up
        // the wait and moves to the next item. A negative timeout skips this branch and lets the
        // whole wait pass.
        if (timeout_ms >= 0 && timeout_ms <= pending_wait_ms_) {
            // The wait lasts at least as long as the timeout: no key comes.
            pending_wait_ms_ -= timeout_ms;
            elapsed_ms_ += timeout_ms;
            if (pending_wait_ms_ == 0) {
                pending_wait_ms_ = -1;
                ++next_;
            }
            return std::nullopt;
        }
        elapsed_ms_ += pending_wait_ms_;
        pending_wait_ms_ = -1;
        ++next_;
    }
}

ClockReading ScriptedTerminal::read_clock() {
    ClockReading r = start_;
    // Counts in hundredths since midnight: 10:30:00.00 plus 1500 ms is 3780150, which splits into
    // 10:30:01.50. The date stays that of start_.
    long total_cs =
        ((static_cast<long>(r.hour) * 60 + r.minute) * 60 + r.second) * 100 + r.hundredths + elapsed_ms_ / 10;
    total_cs %= 24L * 3600 * 100;  // the tests stay within one day
    r.hundredths = static_cast<int>(total_cs % 100);
    r.second = static_cast<int>(total_cs / 100 % 60);
    r.minute = static_cast<int>(total_cs / 6000 % 60);
    r.hour = static_cast<int>(total_cs / 360000);
    return r;
}

void ScriptedTerminal::finish(const TextScreen& last, Cursor cursor) {
    present(last, cursor);
    finished_ = true;
}

std::string dump_screen(const TextScreen& screen, Cursor cursor) {
    std::string out;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int col = 1; col <= TextScreen::cols; ++col) append_utf8(out, cp437_to_unicode[screen.at(row, col).ch]);
        out += "|\n";
    }
    out += "colours:\n";
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int col = 1; col <= TextScreen::cols; ++col) {
            const ScreenCell& cell = screen.at(row, col);
            // Foreground 12 on background 7 gives "c"; background 1 gives "B" whatever the
            // foreground, so a change of foreground there does not show in the dump.
            out += cell.bg == 7 ? "0123456789abcdef"[cell.fg & 15] : static_cast<char>('A' + (cell.bg & 7));
        }
        out += '\n';
    }
    out += "cursor: " + std::to_string(cursor.row) + "," + std::to_string(cursor.col) + "\n";
    return out;
}

}  // namespace zelbo
