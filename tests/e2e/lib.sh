# Shared helpers for the end-to-end tests: the real build/zelbo in a real
# terminal (tmux), driven by keys and read back from the screen.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$1"                 # path of the zelbo program
#   e2e_start                     # private tmux server, shell in an 80x25 window
#   e2e_run_zelbo                 # starts zelbo from that shell
#   e2e_wait_for_text 17 31 "BERECHNUNG   EINER"
#   e2e_keys Enter                # tmux key names: Enter Escape Left C-c F1 ...
#   e2e_type "9.3"                # literal text (UTF-8; ä etc. allowed)
#   e2e_wait_exit                 # waits for the end; prints the exit status
#
# Every wait polls the screen until the text is there or E2E_TIMEOUT seconds
# (20) have passed; a failed wait prints the screen and ends the test.  The
# tmux server and the temporary folder go away when the script ends.
#
# Keys: tmux writes the keys of one e2e_keys call into the terminal at once.
# Send Escape in a call of its own and wait for what it does (after the
# program's Esc pause) before the next key: ESC followed at once by more
# bytes is read as one key sequence, or as Alt with that key (M-x).

set -u
export LC_ALL=C.UTF-8

E2E_TIMEOUT=${E2E_TIMEOUT:-20}
E2E_SOCKET=""
E2E_STARTS=0
E2E_DIR=""
ZELBO=""

e2e_init() {
    ZELBO=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    [ -x "$ZELBO" ] || { echo "e2e: no program at $1" >&2; exit 1; }
    # A test that cannot run here says so with CTest's skip code.
    command -v tmux >/dev/null || { echo "SKIP: tmux is not installed (tools/debian-packages)"; exit 77; }
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zelbo-e2e.XXXXXX")
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    [ -n "$E2E_SOCKET" ] && tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
    [ -n "$E2E_DIR" ] && rm -rf "$E2E_DIR"
}

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

# e2e_start [cols rows]: a new private tmux server whose one window runs a
# plain bash in the temporary folder (the program's current directory).
# A server started before is ended.
e2e_start() {
    local cols=${1:-80} rows=${2:-25}
    [ -n "$E2E_SOCKET" ] && e2e_tmux kill-server 2>/dev/null
    E2E_STARTS=$((E2E_STARTS + 1))
    E2E_SOCKET="zelbo-e2e-$$-$E2E_STARTS"
    e2e_tmux -f /dev/null new-session -d -s e2e -x "$cols" -y "$rows" -c "$E2E_DIR" \
        "env PS1='e2e\$ ' TERM=tmux-256color bash --norc --noprofile"
    e2e_tmux set-option -g status off >/dev/null
    e2e_tmux set-option -g window-size manual >/dev/null
    e2e_tmux resize-window -t e2e -x "$cols" -y "$rows"
    e2e_wait_for_prompt
}

# e2e_resize cols rows
e2e_resize() { e2e_tmux resize-window -t e2e -x "$1" -y "$2"; }

e2e_keys() { e2e_tmux send-keys -t e2e "$@"; }
e2e_type() { e2e_tmux send-keys -t e2e -l -- "$1"; }

# The whole screen as text, one line per row (trailing blanks kept as tmux
# gives them: a row ends where its last character is).
e2e_screen() { e2e_tmux capture-pane -p -t e2e; }

# e2e_row N: row N (from 1) of the screen.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# e2e_text_at ROW COL LENGTH: the characters from column COL on.
e2e_text_at() {
    local line
    line=$(e2e_row "$1")
    printf '%s' "${line:$(($2 - 1)):$3}"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    echo "---- screen ----" >&2
    e2e_screen >&2
    echo "----------------" >&2
    exit 1
}

# e2e_wait_until DESCRIPTION COMMAND...: polls COMMAND until it succeeds.
e2e_wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && e2e_fail "waited ${E2E_TIMEOUT}s for $what"
        sleep 0.05
    done
}

_e2e_text_is_at() { [ "$(e2e_text_at "$1" "$2" "${#3}")" = "$3" ]; }
_e2e_screen_has() { e2e_screen | grep -qF -- "$1"; }

# e2e_wait_for_text ROW COL TEXT: TEXT shown from column COL of row ROW.
e2e_wait_for_text() { e2e_wait_until "\"$3\" at row $1, column $2" _e2e_text_is_at "$1" "$2" "$3"; }

# e2e_wait_for_anywhere TEXT: TEXT somewhere on the screen.
e2e_wait_for_anywhere() { e2e_wait_until "\"$1\" on the screen" _e2e_screen_has "$1"; }

e2e_wait_for_prompt() { e2e_wait_until "the shell prompt" _e2e_prompt_ready; }
_e2e_prompt_ready() { e2e_screen | grep -q '^e2e\$ *$'; }

# e2e_run_zelbo: starts the program from the shell, with the terminal
# settings (stty -g) saved before and after it, its process id in
# $E2E_DIR/zelbo.pid and its exit status shown as "zelbo-exit:N".
e2e_run_zelbo() {
    rm -f "$E2E_DIR/zelbo.pid" "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
    e2e_tmux send-keys -t e2e -l -- "clear; stty -g > stty.before; sh -c 'echo \$\$ > zelbo.pid; exec \"\$0\"' '$ZELBO'; echo zelbo-exit:\$?; stty -g > stty.after"
    e2e_tmux send-keys -t e2e Enter
    e2e_wait_until "the program to start" test -s "$E2E_DIR/zelbo.pid"
}

e2e_zelbo_pid() { cat "$E2E_DIR/zelbo.pid"; }

# e2e_wait_exit: waits until the program has ended and the shell is back;
# prints the exit status.
e2e_wait_exit() {
    e2e_wait_until "the program to end" _e2e_exit_shown
    e2e_wait_until "the terminal settings after the end" test -s "$E2E_DIR/stty.after"
    e2e_screen | sed -n 's/^zelbo-exit:\([0-9]*\).*/\1/p' | tail -n 1
}

# e2e_check_terminal_restored: same stty settings as before the start, and
# a shell that runs a command and shows its output.
e2e_check_terminal_restored() {
    cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" ||
        e2e_fail "terminal settings changed: $(cat "$E2E_DIR/stty.before") -> $(cat "$E2E_DIR/stty.after")"
    local token="shell-ok-$RANDOM"
    e2e_type "echo $token"
    e2e_keys Enter
    e2e_wait_until "the shell to answer" _e2e_line_is "$token"
}
_e2e_exit_shown() { e2e_screen | grep -q '^zelbo-exit:[0-9]'; }
_e2e_line_is() { e2e_screen | grep -qx -- "$1"; }

# The dialogue's landmarks, as the screen shows them.
E2E_MENU_PROMPT=" (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?"
E2E_LENGTH_QUESTION=" Länge akzeptabel ........................ ( J / N ) ?"

e2e_wait_for_banner() {
    e2e_wait_for_text 17 31 "BERECHNUNG   EINER"
    e2e_wait_for_text 24 69 "<Return>"
}

# e2e_enter_design [VALUE...]: from the banner, the key that ends it, then
# the values of the entry page (frequency, wall, broad side, height, foil
# thickness, permittivity, bandwidth, pattern, slot count; the worked
# single-slot design when none are given), each typed at its prompt; ends
# waiting at the length question.
e2e_enter_design() {
    [ $# -gt 0 ] || set -- 10 1.27 25.4 12.7 0 1 100 H 16
    e2e_wait_for_banner
    e2e_keys Enter
    local row=3 value
    for value in "$@"; do
        [ "$row" = 7 ] && row=8  # the ratio line
        e2e_wait_for_text "$row" 54 "?"
        e2e_type "$value"
        e2e_keys Enter
        row=$((row + 1))
    done
    e2e_wait_for_text 14 1 "$E2E_LENGTH_QUESTION"
}

# e2e_reach_output_menu: the worked design entered and accepted; waits at
# the output menu on row 24.
e2e_reach_output_menu() {
    e2e_enter_design
    e2e_keys J
    e2e_wait_for_text 24 1 "$E2E_MENU_PROMPT"
}
