#!/usr/bin/env bash
# Hostile or broken terminal surroundings: each row of the table starts the
# program in tmux with its environment, waits for what must show (never a
# hang: every wait has its time-out), ends it the row's way, and checks the
# exit status and that the terminal settings (stty -g) are the same before
# and after.  A terminal type the program cannot use is refused before the
# terminal is touched, in German and English on standard error, status 2;
# stale LINES and COLUMNS never override the window's real size.  Last,
# --help and --version into a full disk say so, with status 1.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "$1"

# run_with ENV...: like e2e_run_zelbo, with the program started under
# `env ENV...` and its standard error in $E2E_DIR/stderr.
run_with() {
    rm -f "$E2E_DIR/zelbo.pid" "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" "$E2E_DIR/stderr"
    local env_words="$*"
    e2e_tmux send-keys -t e2e -l -- "clear; stty -g > stty.before; sh -c 'echo \$\$ > zelbo.pid; exec env $env_words \"\$0\"' '$ZELBO' 2>stderr; echo zelbo-exit:\$?; stty -g > stty.after"
    e2e_tmux send-keys -t e2e Enter
    e2e_wait_until "the program to start" test -s "$E2E_DIR/zelbo.pid"
}

# What must show, and how the row ends.
expect_refusal() {  # GERMAN ENGLISH: the two lines on standard error, nothing on the screen
    e2e_wait_until "the program to end" _e2e_exit_shown
    grep -qF -- "$1" "$E2E_DIR/stderr" || e2e_fail "no German message \"$1\": $(cat "$E2E_DIR/stderr")"
    grep -qF -- "$2" "$E2E_DIR/stderr" || e2e_fail "no English message \"$2\": $(cat "$E2E_DIR/stderr")"
    [ "$(e2e_row 1)" = "zelbo-exit:2" ] || e2e_fail "the refused program wrote on the terminal: \"$(e2e_row 1)\""
}
expect_banner() {
    e2e_wait_for_banner
    e2e_screen | grep -qF "Bitte das Fenster" && e2e_fail "the size notice in a window of the right size"
    kill -TERM "$(e2e_zelbo_pid)"
}
expect_notice() {  # COLS ROWS
    e2e_wait_for_anywhere "Bitte das Fenster auf mindestens 80 x 25 Zeichen"
    e2e_wait_for_anywhere "(jetzt $1 x $2)"
    kill -TERM "$(e2e_zelbo_pid)"
}

dumb_refused() { expect_refusal 'Terminaltyp "dumb" kann den Cursor nicht setzen' 'terminal type "dumb" cannot move the cursor'; }
unknown_refused() { expect_refusal 'unbekannter Terminaltyp "no-such-terminal"' 'unknown terminal type "no-such-terminal"'; }
unset_refused() { expect_refusal 'TERM ist nicht gesetzt' 'TERM is not set'; }
empty_refused() { expect_refusal 'TERM ist nicht gesetzt' 'TERM is not set'; }
banner_shown() { expect_banner; }
notice_shown_60x20() { expect_notice 60 20; }

#   what                                  window  environment                   check               status
cases=(
    "TERM=dumb                            |80 25|TERM=dumb                     |dumb_refused       |2"
    "an unknown TERM                      |80 25|TERM=no-such-terminal         |unknown_refused    |2"
    "TERM unset                           |80 25|-u TERM                       |unset_refused      |2"
    "TERM empty                           |80 25|TERM=                         |empty_refused      |2"
    "LINES=10 COLUMNS=40 in 80 x 25       |80 25|LINES=10 COLUMNS=40           |banner_shown       |143"
    "LINES=25 COLUMNS=80 in 60 x 20       |60 20|LINES=25 COLUMNS=80           |notice_shown_60x20 |143"
)

trim() { local s=$1; s=${s#"${s%%[! ]*}"}; printf '%s' "${s%"${s##*[! ]}"}"; }

for row in "${cases[@]}"; do
    IFS='|' read -r what window environment check status <<<"$row"
    what=$(trim "$what")
    echo "$what"
    read -r cols rows <<<"$window"
    e2e_start "$cols" "$rows"
    run_with $(trim "$environment")
    "$(trim "$check")"
    got=$(e2e_wait_exit)
    [ "$got" = "$(trim "$status")" ] || e2e_fail "$what: exit status $got, expected $(trim "$status")"
    e2e_check_terminal_restored
done

echo "--help and --version into a full disk"
if [ -w /dev/full ]; then
    for option in --help --version; do
        "$ZELBO" "$option" >/dev/full 2>"$E2E_DIR/stderr"
        got=$?
        [ "$got" = 1 ] || e2e_fail "$option >/dev/full: exit status $got, expected 1"
        grep -qF "zelbo: $option: Ausgabe nicht möglich" "$E2E_DIR/stderr" &&
            grep -qF "zelbo: $option: cannot write the output" "$E2E_DIR/stderr" ||
            e2e_fail "$option >/dev/full: no message: $(cat "$E2E_DIR/stderr")"
    done
fi
echo "ok"
