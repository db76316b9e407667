#!/usr/bin/env bash
# The pattern plot in the real program, shown as text cells (braille dots for
# the lines, the labels as characters): the worked design,
# "G", the two default ranges, the scales where they belong, a key, the plot
# menu, and "3" ends the program at once, without the farewell line.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start 80 25
e2e_type "export ZELBO_GRAPHICS=text"
e2e_keys Enter
e2e_wait_for_prompt
e2e_run_zelbo
# The worked design with single slots: 10 GHz, wall 1.27, 25.4 x 12.7 mm,
# no foil, 100 MHz, sector pattern, 16 slots.
e2e_reach_output_menu
e2e_type "G"

e2e_wait_for_text 5 1 " Anzeigebereich der Grafik PHI <180>(Grad)  : ?"
e2e_keys Enter
e2e_wait_for_text 6 1 " Anzeigebereich der Grafik ...... <40>(dB)  : ?"
e2e_keys Enter

# The angle labels on row 24, the level labels at column 34.
e2e_wait_for_text 24 2 " -90.0"
for label in "12  -60.0" "25  -30.0" "37   +0.0" "50  +30.0" "63  +60.0" "74  +90.0"; do
    col=${label%% *}
    e2e_wait_for_text 24 "$col" "${label#* }"
done
e2e_wait_for_text 18 34 " -30"
e2e_wait_for_text 12 34 " -20"
e2e_wait_for_text 6 34 " -10"
e2e_wait_for_text 2 50 " 3dB Öffnungswinkel: 4.8° "

e2e_keys Space
e2e_wait_for_text 2 1 " Neue Grafik .......................... : 1"
e2e_wait_for_text 4 1 " Ende ................................. : 3 ?"
e2e_type "3"
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the plot menu's 3: exit status $status, expected 0"
e2e_screen | grep -qF "Vielen Dank" && e2e_fail "the plot menu's 3 wrote the farewell line"
e2e_check_terminal_restored
echo "plot shown as text, plot menu, end: ok"
