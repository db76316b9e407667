#!/usr/bin/env bash
# Alt+key in the real program: the terminal sends ESC and the key at once,
# and that is one key without a meaning.  It ends the banner's wait without
# reaching the first prompt, does nothing at a line prompt, and gets the
# wrong-entry message at the "Neue Berechnung" question, which is asked
# again; Esc alone still clears the entry after its pause.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

NEW_CALCULATION=" Neue Berechnung ......................... ( J / N ) ?"

entry_is_empty() { [ -z "$(e2e_text_at 3 56 3)" ]; }

e2e_start 80 25

echo "Alt+5 at the banner, Alt+X at a line prompt, Esc alone"
e2e_run_zelbo
e2e_wait_for_banner
e2e_keys M-5
e2e_wait_for_text 3 54 "?"
e2e_type "12"
e2e_wait_for_text 3 56 "12"
[ "$(e2e_text_at 3 56 3)" = "12" ] || e2e_fail "the banner's Alt+5 reached the frequency prompt: \"$(e2e_text_at 3 56 3)\""
e2e_keys M-x
e2e_type "5"
e2e_wait_for_text 3 56 "125"
[ "$(e2e_text_at 3 56 4)" = "125" ] || e2e_fail "Alt+X changed the entry: \"$(e2e_text_at 3 56 4)\""
e2e_keys Escape
e2e_wait_until "Esc to clear the entry" entry_is_empty
e2e_keys C-c
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Ctrl+C at the prompt: exit status $status, expected 0"
e2e_check_terminal_restored

echo "Alt+N at the \"Neue Berechnung\" question"
e2e_run_zelbo
e2e_reach_output_menu
e2e_keys Q
e2e_wait_for_text 24 1 "$NEW_CALCULATION"
e2e_keys M-n
e2e_wait_for_text 23 1 " Falsche Eingabe ............. !"
e2e_wait_for_text 22 1 "$NEW_CALCULATION"
e2e_wait_for_text 24 1 "$NEW_CALCULATION"
e2e_screen | grep -q '^zelbo-exit:' && e2e_fail "Alt+N ended the program"
e2e_keys n
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "N after Alt+N: exit status $status, expected 0"
e2e_screen | grep -qF "Vielen Dank für die Benutzung von ZELBO" || e2e_fail "no farewell after N"
e2e_check_terminal_restored
echo "ok"
