#!/usr/bin/env bash
# The program in a real terminal: the banner in an 80 x 25 window, the notice
# in a smaller one, the page at the top left of a larger one, and every way
# out (a signal, the keys) leaves the terminal as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

wait_for_banner() {
    e2e_wait_for_text 17 31 "BERECHNUNG   EINER"
    e2e_wait_for_text 24 69 "<Return>"
}

_past_banner() {
    e2e_screen | grep -q '^zelbo-exit:[0-9]' && return 0
    [ "$(e2e_text_at 17 31 18)" != "BERECHNUNG   EINER" ]
}

# After the banner's key: the program ends by itself, or it waits at its
# first line prompt, where Ctrl+C ends it with "*Unterbrochen*" behind the
# entry, and that line stays readable in the shell.
end_after_banner() {
    e2e_wait_until "the program to leave the banner" _past_banner
    if ! e2e_screen | grep -q '^zelbo-exit:[0-9]'; then
        e2e_wait_for_anywhere "?"
        e2e_keys C-c
        local status
        status=$(e2e_wait_exit)
        [ "$status" = 0 ] || e2e_fail "Ctrl+C at the prompt: exit status $status, expected 0"
        e2e_screen | grep -qF "*Unterbrochen*" || e2e_fail "the interrupted entry is not left in the shell"
    else
        local status
        status=$(e2e_wait_exit)
        [ "$status" = 0 ] || e2e_fail "after the banner: exit status $status, expected 0"
    fi
}

echo "banner, then SIGTERM"
e2e_start 80 25
e2e_run_zelbo
wait_for_banner
[ "$(e2e_text_at 24 1 4)" = "████" ] || e2e_fail "row 24 does not start with the frame"
kill -TERM "$(e2e_zelbo_pid)"
status=$(e2e_wait_exit)
[ "$status" = 143 ] || e2e_fail "SIGTERM: exit status $status, expected 143"
e2e_check_terminal_restored

echo "banner, then SIGHUP"
e2e_run_zelbo
wait_for_banner
kill -HUP "$(e2e_zelbo_pid)"
status=$(e2e_wait_exit)
[ "$status" = 129 ] || e2e_fail "SIGHUP: exit status $status, expected 129"
e2e_check_terminal_restored

echo "banner, then its key"
e2e_run_zelbo
wait_for_banner
e2e_keys Enter
end_after_banner
e2e_check_terminal_restored

echo "window too small: the notice, then the page; the key typed meanwhile counts"
e2e_start 70 20
e2e_run_zelbo
e2e_wait_for_anywhere "Bitte das Fenster auf mindestens 80 x 25 Zeichen vergrößern !"
e2e_wait_for_anywhere "(jetzt 70 x 20)"
e2e_keys Enter
e2e_resize 80 25
end_after_banner
e2e_check_terminal_restored

echo "larger window: the page at the top left"
e2e_start 100 30
e2e_run_zelbo
wait_for_banner
[ "$(e2e_row 1)" = "$(printf '█%.0s' $(seq 80))" ] || e2e_fail "row 1 is not the 80 columns of the frame"
[ -z "$(e2e_row 26)" ] || e2e_fail "row 26 is not blank"
kill -TERM "$(e2e_zelbo_pid)"
status=$(e2e_wait_exit)
[ "$status" = 143 ] || e2e_fail "SIGTERM: exit status $status"
e2e_check_terminal_restored
echo "ok"
