#!/usr/bin/env bash
# Job control in a shell that has it (bash in tmux): the suspend key
# (Ctrl+Z) stops the program at a prompt and at a question as it stops any
# full-screen program, SIGTSTP from outside does the same at the plot; while
# it is stopped the shell has its own terminal settings and its own page;
# after fg the whole page comes back as it stood (the plot too) and the
# dialogue goes on where it was.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
e2e_init "$1"

# Starts the program as a job of the shell, its exit status shown when the
# job ends (after fg).
start_job() {
    rm -f "$E2E_DIR/zelbo.pid" "$E2E_DIR/stty.before" "$E2E_DIR/stty.stopped" "$E2E_DIR/stty.after"
    e2e_type "clear; stty -g > stty.before; sh -c 'echo \$\$ > zelbo.pid; exec \"\$0\"' '$ZELBO'"
    e2e_keys Enter
    e2e_wait_until "the program to start" test -s "$E2E_DIR/zelbo.pid"
}

_stopped() { [ "$(awk '{print $3}' "/proc/$(e2e_zelbo_pid)/stat" 2>/dev/null)" = T ]; }
_page_is() { [ "$(e2e_screen | head -n 25)" = "$(cat "$1")" ]; }
_page_settled() {
    local first
    first=$(e2e_screen)
    sleep 0.2
    [ "$first" = "$(e2e_screen)" ]
}

# stop_and_continue WHAT KEY|signal: the page as it stands, the stop, the
# shell's settings while stopped, fg, the same page again.
stop_and_continue() {
    local what=$1 how=$2
    e2e_wait_until "the page to stand still" _page_settled
    e2e_screen | head -n 25 >"$E2E_DIR/page.before"
    if [ "$how" = signal ]; then
        kill -TSTP "$(e2e_zelbo_pid)"
    else
        e2e_keys "$how"
    fi
    e2e_wait_until "the program to stop ($what)" _stopped
    e2e_wait_for_anywhere "Stopped"
    e2e_wait_for_prompt
    e2e_type "stty -g > stty.stopped"
    e2e_keys Enter
    e2e_wait_until "the settings while stopped" test -s "$E2E_DIR/stty.stopped"
    cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.stopped" ||
        e2e_fail "$what: while stopped the terminal keeps the program's settings: $(cat "$E2E_DIR/stty.stopped")"
    rm -f "$E2E_DIR/stty.stopped"
    e2e_type "fg"
    e2e_keys Enter
    e2e_wait_until "the page to come back after fg ($what)" _page_is "$E2E_DIR/page.before"
}

end_job() {
    kill -TERM "$(e2e_zelbo_pid)"
    e2e_wait_for_prompt
    e2e_type "echo zelbo-exit:\$?; stty -g > stty.after"
    e2e_keys Enter
    e2e_wait_until "the settings after the end" test -s "$E2E_DIR/stty.after"
    [ "$(e2e_screen | sed -n 's/^zelbo-exit:\([0-9]*\).*/\1/p' | tail -n 1)" = 143 ] ||
        e2e_fail "the job did not end with status 143"
    e2e_check_terminal_restored
}

e2e_start 80 25

echo "Ctrl+Z at a number prompt with part of the entry typed"
start_job
e2e_wait_for_banner
e2e_keys Enter
e2e_wait_for_text 3 54 "?"
e2e_type "12.5"
e2e_wait_for_text 3 56 "12.5"
stop_and_continue "Ctrl+Z at the frequency" C-z
e2e_type "3"
e2e_keys Enter
e2e_wait_for_text 4 54 "?"
[ "$(e2e_text_at 3 56 6)" = "12.53" ] || e2e_fail "the entry after fg is \"$(e2e_text_at 3 56 6)\", expected 12.53"
end_job

echo "Ctrl+Z at a question (the output menu), no wrong-entry message"
start_job
e2e_reach_output_menu
stop_and_continue "Ctrl+Z at the output menu" C-z
e2e_screen | grep -qF "Falsche Eingabe" && e2e_fail "Ctrl+Z was taken as a wrong entry"
e2e_keys Q
e2e_wait_for_text 24 1 " Neue Berechnung ......................... ( J / N ) ?"
end_job

echo "SIGTSTP at the plot, then fg: the plot comes back"
start_job
e2e_reach_output_menu
e2e_keys G
e2e_wait_for_anywhere " Anzeigebereich der Grafik PHI <180>(Grad)  : ?"
e2e_keys Enter
e2e_wait_for_anywhere " Anzeigebereich der Grafik ...... <40>(dB)  : ?"
e2e_keys Enter
e2e_wait_for_anywhere "Vertikaldiagramm"
stop_and_continue "SIGTSTP at the plot" signal
e2e_keys x
e2e_wait_for_anywhere " Ende ................................. : 3 ?"
end_job
echo "ok"
