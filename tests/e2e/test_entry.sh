#!/usr/bin/env bash
# The single-slot worked example typed into the real program as an operator
# would, one answer after each prompt, then "J" at the length question and
# the thirteen result lines read back from the terminal.
source "$(dirname "$0")/lib.sh" || exit 1
e2e_init "$1"

# answer ROW TEXT: waits for the prompt's "?" in column 54 of ROW, then types
# TEXT and Enter.
answer() {
    e2e_wait_for_text "$1" 54 "?"
    e2e_type "$2"
    e2e_keys Enter
}

# expect_row ROW TEXT: the row reads TEXT from column 1 (the terminal drops
# the blanks at the end of a row, so they are not compared).
expect_row() {
    local text=$2
    text="${text%"${text##*[! ]}"}"
    e2e_wait_for_text "$1" 1 "$text"
}

e2e_start 80 25
e2e_run_zelbo
e2e_wait_for_text 24 69 "<Return>"
e2e_keys Enter

echo "the entry page"
expect_row 2 " Neueingabe einer Hohlleiterschlitzstrahlerantenne"
answer 3 10
answer 4 1.27
answer 5 25.4
answer 6 12.7
expect_row 7 " Breiten/Höhenverhältnis (innen) ..................  :  2.25"
answer 8 0
answer 9 1
answer 10 100
answer 11 h
expect_row 11 " Rundstrahler(360°) oder Sektor/Halbrund.......(R/H) ? H"
expect_row 12 " Anzahl der gewünschten Einzelschlitze ............. ? "
answer 12 16
expect_row 12 " Minimallänge der Antenne .......................... :   340.5 mm"
expect_row 14 " Länge akzeptabel ........................ ( J / N ) ? "

echo "the result lines"
e2e_type j
expect_row 24 " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ? "
expect_row 11 " Hohlleiterwellenlänge/2 .........(Schlitz-Stockung) :    19.88mm"
expect_row 12 " Hohlleiterwellenlänge/4 .(Schlitz-Kurzschluß-Abst.) :     9.94mm"
expect_row 13 " Hohlleiterwellenlänge/8 ..... (für WG/Koax-Adapter) :     4.97mm"
expect_row 14 " Lambda Hohlleiter/Lambda 0 ........................ :     1.325"
expect_row 15 " Mittenversatz X ................................... :     1.91mm"
expect_row 16 " Schlitzlänge (mit sämtl. Korrekturen).............. :    14.27mm"
expect_row 17 " Schlitzbreite ca. ................................. :     1.3 mm +/- 30%"
expect_row 18 " Gewinn bezogen auf Isotropstrahler ca. ............ :    18.3 dBi"
expect_row 19 " Gewinn bezogen auf Dipol ca. ...................... :    16.1 dBd"
expect_row 20 " 3dB-Öffnungswinkel vertikal ca. ................... :     4.8 GRAD"
expect_row 21 " Bandbreite der Antenne (VSWR=2 am WG/Koax-Adapt.)ca.:   313   MHz"
expect_row 22 " Abweich.(Breite) zu Soll-Skalierung(172mm*1.27GHz/f):     4.7 % "
expect_row 23 " Abweich.(Breite/Höhe) zu Sollformat (ca.4.1) ...... :   -45.1 %"
# The entry rows have scrolled up by two: the frequency now stands on row 1.
expect_row 1 " Frequenz .................................... (GHz) ? 10"

echo "the end"
e2e_type q
expect_row 24 " Neue Berechnung ......................... ( J / N ) ? "
e2e_type n
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status, expected 0"
e2e_check_terminal_restored
echo "ok"
