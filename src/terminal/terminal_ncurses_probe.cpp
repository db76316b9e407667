/*
 * Decides between kitty, sixel and text output for the plot. The queries go out as one string, and
 * the replies are parsed out of raw bytes into a TerminalAnswers, which can be filled over several
 * calls. The choice then combines those answers with the user's setting and the cell size taken
 * from the window. The functions keep no state of their own, so the caller holds the answers
 * between calls.
 */
#include "terminal/terminal_ncurses_probe.h"

#include <cctype>
#include <vector>

namespace zelbo {

namespace {

std::string lower(std::string_view s) {
    std::string out;
    for (const char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Keeps empty parts, so "6;;8" gives three and an empty string gives one empty part. The parts are
// views into s and live no longer than its bytes.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = s.find(sep, start);
        parts.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Gives 0 for an empty string or any non-digit, which sane_cell_size then rejects.
int number(std::string_view s) {
    int n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return 0;
        // Capped at every digit, so a long run of digits cannot overflow the int.
        n = std::min(n * 10 + (c - '0'), 100000);
    }
    return n;
}

// Length of the CSI sequence at s (which starts with ESC [), 0 if cut off.
std::size_t csi_length(std::string_view s) {
    for (std::size_t i = 2; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x40 && b <= 0x7E) return i + 1;
        // Only bytes 0x20 to 0x3F may stand before the final byte; anything else means this is no
        // CSI sequence.
        if (b < 0x20 || b > 0x3F) return 0;
    }
    return 0;
}

}  // namespace

std::optional<GraphicsMode> graphics_setting(const char* value) {
    if (!value) return std::nullopt;
    const std::string v = lower(value);
    if (v == "kitty") return GraphicsMode::kitty;
    if (v == "sixel") return GraphicsMode::sixel;
    if (v == "text") return GraphicsMode::text;
    return std::nullopt;
}

bool may_ask_terminal(std::string_view t, bool inside_tmux) {
    if (inside_tmux) return false;
    // Prefixes cover whole families, such as "vt100" or "screen-256color".
    if (t.empty() || t == "dumb" || t == "linux" || starts_with(t, "vt") || starts_with(t, "screen") ||
        starts_with(t, "tmux") || starts_with(t, "ansi"))
        return false;
    return true;
}

std::string graphics_queries() {
    // The id i=31 comes back in the kitty reply, where add_answers looks for it.
    return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
           "\x1b[16t"
           "\x1b[c";
}

// Flags are only ever set here, never cleared, so later calls add to earlier ones. Each answer
// must lie whole within bytes, as no partial sequence is carried over.
void add_answers(TerminalAnswers& a, std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::string_view rest = bytes.substr(i);
        if (starts_with(rest, "\x1b_G")) {
            const std::size_t end = rest.find("\x1b\\");
            if (end == std::string_view::npos) break;  // cut off
            const std::string_view body = rest.substr(3, end - 3);
            if (starts_with(body, "i=31") && body.find(";OK") != std::string_view::npos) a.kitty = true;
            i += end + 2;
            continue;
        }
        if (starts_with(rest, "\x1b[")) {
            const std::size_t n = csi_length(rest);
            if (n > 0) {
                // Drops ESC, [ and the final byte. n is at least 3 here, so the length cannot
                // wrap. For ESC [6;16;8t, n is 9 and params is "6;16;8": height 16, width 8.
                const std::string_view params = rest.substr(2, n - 3);
                const char final = rest[n - 1];
                if (final == 'c' && starts_with(params, "?")) {
                    a.complete = true;
                    // Compares whole parts, so "?62;4" reports sixel but "?64" does not.
                    for (const auto p : split(params.substr(1), ';'))
                        if (p == "4") a.sixel = true;
                } else if (final == 't') {
                    const auto p = split(params, ';');
                    if (p.size() == 3 && p[0] == "6") {
                        a.cell_height_px = number(p[1]);
                        a.cell_width_px = number(p[2]);
                    }
                }
                i += n;
                continue;
            }
        }
        // Advancing by a single byte finds an answer that follows other input.
        ++i;  // no answer: the key decoder has taken it
    }
}

TerminalAnswers read_answers(std::string_view bytes) {
    TerminalAnswers a;
    add_answers(a, bytes);
    return a;
}

bool sane_cell_size(int width_px, int height_px) {
    return width_px >= min_cell_width_px && width_px <= max_cell_width_px && height_px >= min_cell_height_px &&
           height_px <= max_cell_height_px;
}

GraphicsChoice choose_graphics(std::optional<GraphicsMode> setting, const TerminalAnswers& answers,
                               int window_cell_width_px, int window_cell_height_px) {
    GraphicsChoice c;
    // Width and height always come from the same source, never mixed, and the window's size wins
    // over the answer.
    if (sane_cell_size(window_cell_width_px, window_cell_height_px)) {
        c.cell_width_px = window_cell_width_px;
        c.cell_height_px = window_cell_height_px;
    } else if (sane_cell_size(answers.cell_width_px, answers.cell_height_px)) {
        c.cell_width_px = answers.cell_width_px;
        c.cell_height_px = answers.cell_height_px;
    }
    // Both sizes are set together or stay 0, so the width alone tells.
    const bool size_known = c.cell_width_px > 0;
    if (setting) {
        c.mode = *setting;
        if (c.mode != GraphicsMode::text && !size_known) {
            c.cell_width_px = 8;
            c.cell_height_px = 16;
        }
        return c;
    }
    // Without a known size even a terminal that offers images gets text.
    if (size_known && answers.kitty)
        c.mode = GraphicsMode::kitty;
    else if (size_known && answers.sixel)
        c.mode = GraphicsMode::sixel;
    else
        c.mode = GraphicsMode::text;
    return c;
}

}  // namespace zelbo
