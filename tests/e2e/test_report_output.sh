#!/usr/bin/env bash
# The report out of the real program: "F" writes exactly the file variant,
# "D" with ZELBO_PRINTER naming a file writes the printer variant there, and
# a printer or file that fails keeps the design and leads back to the output
# menu.  The worked single-slot design is typed as an operator would.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "$1"
golden="$here/../reports/golden"


# The bytes a golden report file stands for: "|" ends a line (CR LF), "␌"
# is the form feed, the text in code page 437.
golden_bytes() {
    sed -e 's/|$//' -e 's/␌/\f/' "$1" | iconv -f UTF-8 -t CP437 | LC_ALL=C sed 's/$/\r/'
}

# The date and time a report was written at ("dd.mm.yyyy  hh:mm").
report_time() {
    LC_ALL=C sed -n 's/.*Datum : \([0-9][0-9]\.[0-9][0-9]\.[0-9]\{4\}  [0-9][0-9]:[0-9][0-9]\) Uhr.*/\1/p' "$1"
}

# expect_report FILE GOLDEN...: FILE holds the golden reports one after the
# other, each with the date and time at which it was written.
expect_report() {
    local file=$1
    shift
    local times
    mapfile -t times < <(report_time "$file")
    [ "${#times[@]}" = "$#" ] || e2e_fail "$file holds ${#times[@]} reports, expected $#"
    case "${times[0]%%  *}" in
        "$day_before" | "$(date +%d.%m.%Y)") ;;
        *) e2e_fail "$file is dated ${times[0]}, today is $day_before" ;;
    esac
    local i=0 g
    : > "$E2E_DIR/expected"
    for g in "$@"; do
        golden_bytes "$golden/$g" |
            LC_ALL=C sed "s/Datum : [0-9.]\{10\}  [0-9][0-9]:[0-9][0-9] Uhr/Datum : ${times[$i]} Uhr/" >> "$E2E_DIR/expected"
        i=$((i + 1))
    done
    if ! cmp -s "$E2E_DIR/expected" "$file"; then
        diff <(cat -A "$E2E_DIR/expected") <(cat -A "$file") >&2
        e2e_fail "$file differs from $*"
    fi
}

start_with_design() {
    e2e_run_zelbo
    e2e_reach_output_menu
}

wait_for_menu() { e2e_wait_for_text 24 1 "$E2E_MENU_PROMPT"; }

# The result lines are still there as the entry path left them.
expect_results_shown() {
    [ "$(e2e_row 11)" = " Hohlleiterwellenlänge/2 .........(Schlitz-Stockung) :    19.88mm" ] ||
        e2e_fail "the first result line is gone"
    [ "$(e2e_row 23)" = " Abweich.(Breite/Höhe) zu Sollformat (ca.4.1) ...... :   -45.1 %" ] ||
        e2e_fail "the last result line is gone"
}

# expect_failure MESSAGE: the output choice failed with MESSAGE on row 24;
# a key brings the output menu back.
expect_failure() {
    local message=" $1 - weiter mit beliebiger Taste"
    e2e_wait_for_text 24 1 "$message"
    e2e_keys x
    wait_for_menu
}

file_report() {
    e2e_keys F
    e2e_wait_for_text 2 1 " Filename ........................ ?"
    e2e_type "$1"
    e2e_keys Enter
}

end_with_farewell() {
    e2e_keys N
    local status
    status=$(e2e_wait_exit)
    [ "$status" = 0 ] || e2e_fail "exit status $status, expected 0"
}

day_before=$(date +%d.%m.%Y)
e2e_start 80 25

echo "F: the file variant in ANT1.Txt"
start_with_design
file_report ANT1
e2e_wait_for_text 23 1 " Neue Berechnung ......................... ( J / N ) ?"
expect_report "$E2E_DIR/ANT1.Txt" file_first_after_printout.txt
end_with_farewell
e2e_wait_for_anywhere " Vielen Dank für die Benutzung von ZELBO"

echo "D twice with ZELBO_PRINTER naming a file: both printouts, the second without the preface"
e2e_type "export ZELBO_PRINTER=\"\$PWD/printer.prn\""
e2e_keys Enter
start_with_design
e2e_keys D
e2e_wait_for_text 24 1 " Druckausgabe !"
wait_for_menu
expect_results_shown
e2e_keys d
wait_for_menu
expect_report "$E2E_DIR/printer.prn" printer_first.txt printer_second.txt
expect_results_shown
e2e_keys Q
e2e_wait_for_text 24 1 " Neue Berechnung"
end_with_farewell

echo "faults: a full printer, a missing directory, a read-only directory; the design stays"
e2e_type "export ZELBO_PRINTER=/dev/full"
e2e_keys Enter
mkdir "$E2E_DIR/ro"
read_only=""
if [ "$(id -u)" != 0 ]; then
    chmod 555 "$E2E_DIR/ro" && read_only=yes
elif mount -t tmpfs -o ro,size=64k tmpfs "$E2E_DIR/ro" 2>/dev/null; then
    read_only=yes
    trap 'umount "$E2E_DIR/ro" 2>/dev/null; e2e_cleanup' EXIT
else
    echo "  (no read-only directory can be made here: that case is left out)"
fi
start_with_design
e2e_keys D
expect_failure "Papier zu Ende"
expect_results_shown
file_report nodir/ANT2
expect_failure "Pfad nicht gefunden"
if [ -n "$read_only" ]; then
    file_report ro/ANT2
    expect_failure "Zugriff nicht gestattet"
fi
# Still the same design, and still the first of each variant.
file_report ANT2
e2e_wait_for_text 23 1 " Neue Berechnung ......................... ( J / N ) ?"
expect_report "$E2E_DIR/ANT2.Txt" file_first_after_printout.txt
[ -e "$E2E_DIR/nodir" ] && e2e_fail "a directory was made for the report"
ls -A "$E2E_DIR/ro" | grep -q . && e2e_fail "something was left in the read-only directory"
end_with_farewell
echo "ok"
