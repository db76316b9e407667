#!/usr/bin/env bash
# SIGTERM and SIGHUP at every kind of wait of the dialogue: each ends the
# program with status 128 + the signal, leaves the terminal settings as they
# were (stty -g before = after) and a shell that answers, and loses no report
# file: an earlier complete report file is never touched by a run that was
# ended, no half-written or temporary file is left, and a report written
# just as the signal comes is either the complete new one or the old one.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "$1"

# ---- the waits, each reached from the start of the program --------------

reach_banner() { e2e_wait_for_banner; }

reach_number_prompt() {  # the frequency, with part of a value typed
    e2e_wait_for_banner
    e2e_keys Enter
    e2e_wait_for_text 3 54 "?"
    e2e_type "12.5"
    e2e_wait_for_text 3 56 "12.5"
}

reach_length_question() { e2e_enter_design; }

reach_output_menu() { e2e_reach_output_menu; }

reach_wrong_entry_pause() {  # the one-second pause after "Falsche Eingabe"
    e2e_reach_output_menu
    e2e_keys x
    e2e_wait_for_anywhere " Falsche Eingabe ............. !"
}

reach_printer_notice() {  # the two seconds of " Druckausgabe !" before printing
    e2e_reach_output_menu
    e2e_keys D
    e2e_wait_for_text 24 1 " Druckausgabe !"
}

reach_file_name_prompt() {  # the name typed, Enter not yet
    e2e_reach_output_menu
    e2e_keys F
    e2e_wait_for_text 2 1 " Filename ........................ ?"
    e2e_type "ANT"
    e2e_wait_for_anywhere "? ANT"
}

reach_file_question() {  # after the report file NEU.Txt was written
    e2e_reach_output_menu
    e2e_keys F
    e2e_wait_for_text 2 1 " Filename ........................ ?"
    e2e_type "NEU"
    e2e_keys Enter
    e2e_wait_for_text 23 1 " Neue Berechnung ......................... ( J / N ) ?"
}

reach_new_calculation() {
    e2e_reach_output_menu
    e2e_keys Q
    e2e_wait_for_text 24 1 " Neue Berechnung ......................... ( J / N ) ?"
}

reach_change_menu() {
    reach_new_calculation
    e2e_keys J
    e2e_wait_for_text 1 1 " Was soll geändert werden"
    e2e_wait_for_anywhere " Exit ...................................... (0)"
}

reach_plot_range() {
    e2e_reach_output_menu
    e2e_keys G
    e2e_wait_for_anywhere " Anzeigebereich der Grafik PHI <180>(Grad)  : ?"
}

reach_plot_shown() {
    reach_plot_range
    e2e_type "0"
    e2e_keys Enter
    e2e_wait_for_anywhere " Anzeigebereich der Grafik ...... <40>(dB)  : ?"
    e2e_type "0"
    e2e_keys Enter
    e2e_wait_for_anywhere "Vertikaldiagramm"
}

reach_plot_menu() {
    reach_plot_shown
    e2e_keys x
    e2e_wait_for_anywhere " Ende ................................. : 3 ?"
}

# The page stands still: two looks a moment apart show the same.
_page_settled() {
    local first
    first=$(e2e_screen)
    sleep 0.2
    [ "$first" = "$(e2e_screen)" ]
}

waits=(banner number_prompt length_question output_menu wrong_entry_pause printer_notice file_name_prompt
    file_question new_calculation change_menu plot_range plot_shown plot_menu)

# ---- the reports around the runs -----------------------------------------

# A report without its date and time line, to compare two reports of the
# same design written at different times.
report_body() { LC_ALL=C sed 's/Datum : [0-9.]\{10\} *[0-9:]\{5\} Uhr//' "$1"; }

expect_no_leftovers() {
    local left
    left=$(cd "$E2E_DIR" && ls -A | grep -vxE 'stty\.(before|after)|zelbo\.pid|ANT\.Txt|ant\.saved|NEU\.Txt|printer\.prn' || true)
    [ -z "$left" ] || e2e_fail "$1: files left behind: $left"
}

expect_old_report_intact() {
    cmp -s "$E2E_DIR/ANT.Txt" "$E2E_DIR/ant.saved" || e2e_fail "$1: the earlier ANT.Txt was changed"
}

# expect_complete_report FILE WHAT
expect_complete_report() {
    [ -f "$1" ] || e2e_fail "$2: no $1"
    cmp -s <(report_body "$1") <(report_body "$E2E_DIR/ant.saved") || e2e_fail "$2: $1 is not the complete report"
}

e2e_start 80 25
e2e_type "export ZELBO_PRINTER=\"\$PWD/printer.prn\""
e2e_keys Enter

echo "an earlier report file ANT.Txt, written completely"
e2e_run_zelbo
e2e_reach_output_menu
e2e_keys F
e2e_wait_for_text 2 1 " Filename ........................ ?"
e2e_type "ANT"
e2e_keys Enter
e2e_wait_for_text 23 1 " Neue Berechnung ......................... ( J / N ) ?"
e2e_keys N
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "the first run did not end with status 0"
[ -s "$E2E_DIR/ANT.Txt" ] || e2e_fail "no ANT.Txt"
cp "$E2E_DIR/ANT.Txt" "$E2E_DIR/ant.saved"
tail -c 200 "$E2E_DIR/ant.saved" | grep -q . || e2e_fail "ANT.Txt is empty"

for wait in "${waits[@]}"; do
    for sig in TERM HUP; do
        echo "SIG$sig at the $wait wait"
        rm -f "$E2E_DIR/NEU.Txt" "$E2E_DIR/printer.prn"
        e2e_run_zelbo
        "reach_$wait"
        kill -"$sig" "$(e2e_zelbo_pid)"
        status=$(e2e_wait_exit)
        want=$((128 + $(kill -l "$sig")))
        [ "$status" = "$want" ] || e2e_fail "SIG$sig at the $wait wait: exit status $status, expected $want"
        e2e_check_terminal_restored
        expect_old_report_intact "SIG$sig at the $wait wait"
        expect_no_leftovers "SIG$sig at the $wait wait"
        case $wait in
            file_question) expect_complete_report "$E2E_DIR/NEU.Txt" "SIG$sig at the file question" ;;
            *) [ -e "$E2E_DIR/NEU.Txt" ] && e2e_fail "SIG$sig at the $wait wait: NEU.Txt appeared" ;;
        esac
        # The printer notice comes before the first line is printed.
        [ -e "$E2E_DIR/printer.prn" ] && e2e_fail "SIG$sig at the $wait wait: something was printed"
    done
done

echo "SIGINT and SIGQUIT at a number prompt"
for sig in INT QUIT; do
    e2e_run_zelbo
    reach_number_prompt
    kill -"$sig" "$(e2e_zelbo_pid)"
    status=$(e2e_wait_exit)
    want=$((128 + $(kill -l "$sig")))
    [ "$status" = "$want" ] || e2e_fail "SIG$sig: exit status $status, expected $want"
    e2e_check_terminal_restored
done

# The signal sent together with the Enter that writes ANT.Txt again, and a
# little later each time: whichever comes first, ANT.Txt is the old report
# or the complete new one, and no temporary file is left.  (The delays
# spread the signal over the writing; nothing waits for a state here.)
echo "SIGTERM while the report file is written"
new=0 old=0
for delay in 0 0 0.002 0.005 0.01 0.02 0.05 0.1; do
    inode=$(stat -c %i "$E2E_DIR/ANT.Txt")
    e2e_run_zelbo
    reach_file_name_prompt
    e2e_keys Enter
    sleep "$delay"
    kill -TERM "$(e2e_zelbo_pid)"
    status=$(e2e_wait_exit)
    [ "$status" = 143 ] || e2e_fail "SIGTERM while writing: exit status $status"
    e2e_check_terminal_restored
    expect_no_leftovers "SIGTERM while writing"
    expect_complete_report "$E2E_DIR/ANT.Txt" "SIGTERM after ${delay}s"
    if [ "$(stat -c %i "$E2E_DIR/ANT.Txt")" = "$inode" ]; then
        expect_old_report_intact "SIGTERM after ${delay}s, before the report began"
        old=$((old + 1))
    else
        new=$((new + 1))
    fi
    cp "$E2E_DIR/ANT.Txt" "$E2E_DIR/ant.saved"
done
echo "  the report had been replaced $new times, not yet begun $old times"
# Stopped from outside (SIGTSTP, as a job-control stop) and continued with
# fg: while it is stopped the shell has its own terminal settings back; after
# fg the page comes back as it was, with the entry typed so far, and the
# entry goes on.  (Ctrl+Z at the keyboard: tests/terminal/test_job_control.sh.)
echo "SIGTSTP at a number prompt, then fg"
_page_now_is() { [ "$(e2e_screen | head -n 25)" = "$(cat "$1")" ]; }
rm -f "$E2E_DIR/zelbo.pid" "$E2E_DIR/stty.stopped"
e2e_type "clear; stty -g > stty.before; sh -c 'echo \$\$ > zelbo.pid; exec \"\$0\"' '$ZELBO'"
e2e_keys Enter
e2e_wait_until "the program to start" test -s "$E2E_DIR/zelbo.pid"
reach_number_prompt
e2e_wait_until "the page to stand still" _page_settled
e2e_screen | head -n 25 >"$E2E_DIR/page.stopped"
kill -TSTP "$(e2e_zelbo_pid)"
e2e_wait_for_prompt
e2e_type "stty -g > stty.stopped"
e2e_keys Enter
e2e_wait_until "the settings while stopped" test -s "$E2E_DIR/stty.stopped"
cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.stopped" ||
    e2e_fail "while stopped the terminal keeps the program's settings: $(cat "$E2E_DIR/stty.stopped")"
e2e_type "fg"
e2e_keys Enter
e2e_wait_until "the page to come back after fg" _page_now_is "$E2E_DIR/page.stopped"
e2e_type "3"
e2e_keys Enter
e2e_wait_for_text 4 54 "?"
[ "$(e2e_text_at 3 56 6)" = "12.53" ] || e2e_fail "the entry after fg is \"$(e2e_text_at 3 56 6)\", expected 12.53"
rm -f "$E2E_DIR/stty.after"
kill -TERM "$(e2e_zelbo_pid)"
e2e_wait_for_prompt
e2e_type "stty -g > stty.after"
e2e_keys Enter
e2e_wait_until "the settings after the end" test -s "$E2E_DIR/stty.after"
e2e_check_terminal_restored
rm -f "$E2E_DIR/page.stopped" "$E2E_DIR/stty.stopped"

# The terminal itself goes away (its window is closed): the program gets
# the hangup and EOF on its input and must end at once rather than spin or
# wait; it leaves no file behind.
_zelbo_gone() { ! kill -0 "$1" 2>/dev/null; }
for wait in number_prompt output_menu file_name_prompt plot_shown; do
    echo "the terminal closed at the $wait wait"
    e2e_start 80 25
    e2e_type "export ZELBO_PRINTER=\"\$PWD/printer.prn\""
    e2e_keys Enter
    e2e_run_zelbo
    "reach_$wait"
    pid=$(e2e_zelbo_pid)
    e2e_tmux kill-window -t e2e
    e2e_wait_until "the program to end after its terminal closed" _zelbo_gone "$pid"
    expect_old_report_intact "terminal closed at the $wait wait"
    expect_no_leftovers "terminal closed at the $wait wait"
done
echo "ok"
