#!/usr/bin/env bash
# The last page after the end: the program runs on the terminal's alternate
# screen, and at every ordinary end the shell then shows the last page as it
# stood, rows 1 to the last one written, on the rows the page had (the shell
# was cleared before the start): the farewell after "Neue Berechnung" and
# after the file question's "N", the plot menu's "3", Ctrl+C at a prompt.
# After a signal only what was written since the last key stays (nothing,
# at a wait).
#
# Each row of the table: how to reach the moment before the end, the keys
# that end, and how the last page follows from the screen just before them.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "$1"

NEW_CALCULATION=" Neue Berechnung ......................... ( J / N ) ?"
FAREWELL=" Vielen Dank für die Benutzung von ZELBO"

reach_new_calculation() {
    e2e_reach_output_menu
    e2e_keys Q
    e2e_wait_for_text 24 1 "$NEW_CALCULATION"
}

reach_file_question() {
    e2e_reach_output_menu
    e2e_keys F
    e2e_wait_for_text 2 1 " Filename ........................ ?"
    e2e_type "ENDE"
    e2e_keys Enter
    e2e_wait_for_text 23 1 "$NEW_CALCULATION"
}

reach_plot_menu() {
    e2e_reach_output_menu
    e2e_keys G
    e2e_wait_for_anywhere " Anzeigebereich der Grafik PHI <180>(Grad)  : ?"
    e2e_keys Enter
    e2e_wait_for_anywhere " Anzeigebereich der Grafik ...... <40>(dB)  : ?"
    e2e_keys Enter
    e2e_wait_for_anywhere " 3dB Öffnungswinkel"
    e2e_keys Space
    e2e_wait_for_anywhere " Ende ................................. : 3 ?"
}

reach_frequency_prompt() {
    e2e_wait_for_banner
    e2e_keys Enter
    e2e_wait_for_text 3 54 "?"
    e2e_type "12.5"
    e2e_wait_for_text 3 56 "12.5"
}

# The last page, from the screen before the end (file $1), on stdout.
page_after_farewell() { sed -n '3,24p' "$1"; echo "$FAREWELL"; }            # two scrolls
page_after_file_question() { sed -n '2,23p' "$1"; echo "$FAREWELL"; }       # one scroll
page_as_it_stands() { cat "$1"; }
page_interrupted() { sed '3s/$/*Unterbrochen*/' "$1"; }
page_none() { :; }

signal_term() { kill -TERM "$(e2e_zelbo_pid)"; }

#   what                          reach                   end keys        page            status
cases=(
    "farewell after Neue Berechnung|reach_new_calculation|N|page_after_farewell|0"
    "the file question's N|reach_file_question|n|page_after_file_question|0"
    "the plot menu's 3|reach_plot_menu|3|page_as_it_stands|0"
    "Ctrl+C at a prompt|reach_frequency_prompt|C-c|page_interrupted|0"
    "SIGTERM at the output menu|e2e_reach_output_menu|signal_term|page_none|143"
)

# The screen with trailing blanks and trailing empty rows dropped.
trimmed() { sed 's/ *$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

e2e_start 80 25
for row in "${cases[@]}"; do
    IFS='|' read -r what reach keys page status <<<"$row"
    echo "$what"
    e2e_run_zelbo
    "$reach"
    e2e_screen | trimmed >"$E2E_DIR/before"
    "$page" "$E2E_DIR/before" | trimmed >"$E2E_DIR/expected"
    if [ "$keys" = signal_term ]; then signal_term; else e2e_keys "$keys"; fi
    got=$(e2e_wait_exit)
    [ "$got" = "$status" ] || e2e_fail "$what: exit status $got, expected $status"
    lines=$(wc -l <"$E2E_DIR/expected")
    e2e_screen | sed 's/ *$//' >"$E2E_DIR/after"
    head -n "$lines" "$E2E_DIR/after" >"$E2E_DIR/shown"
    diff "$E2E_DIR/expected" "$E2E_DIR/shown" >"$E2E_DIR/diff" ||
        e2e_fail "$what: the shell does not show the last page on its rows:
$(cat "$E2E_DIR/diff")"
    sed -n "$((lines + 1))p" "$E2E_DIR/after" | grep -q "^zelbo-exit:$status" ||
        e2e_fail "$what: more than the last page before the exit status"
    e2e_check_terminal_restored
done
echo "ok"
