#!/usr/bin/env bash
# The real program in surroundings that work against it: a printer whose
# reader goes away, SIGPIPE from outside, a file size limit, keys typed
# ahead of a failure, colour files that are no plain files or far too large.  Each row checks that nothing
# hangs (every wait has its time-out), the exit status, the terminal
# settings (stty -g before = after), that no temporary file is left, and,
# where the program goes on, that the design is still there.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "$1"
command -v perl >/dev/null || { echo "SKIP: needs perl for the printer that goes away"; exit 77; }

E2E_TIMEOUT=15
helper_pid=""
stop_helper() {
    [ -n "$helper_pid" ] && kill "$helper_pid" 2>/dev/null && wait "$helper_pid" 2>/dev/null
    helper_pid=""
}
trap 'stop_helper; e2e_cleanup' EXIT

# ---- what a row shares ----------------------------------------------------

# The result lines of the worked design, as the entry path left them.
expect_design_kept() {
    [ "$(e2e_row 11)" = " Hohlleiterwellenlänge/2 .........(Schlitz-Stockung) :    19.88mm" ] ||
        e2e_fail "the first result line is gone"
    [ "$(e2e_row 23)" = " Abweich.(Breite/Höhe) zu Sollformat (ca.4.1) ...... :   -45.1 %" ] ||
        e2e_fail "the last result line is gone"
}

# The failure MESSAGE on row 24 stays until a key; then the output menu
# over the result lines, "Q" "N" end the program.  After "F" the page is
# the file screen: the plot, with the design's beamwidth, shows that the
# design is still there, and its menu ends the program.
expect_failure_then_end() {
    e2e_wait_for_text 24 1 " $1 - weiter mit beliebiger Taste"
    e2e_keys x
    e2e_wait_for_text 24 1 "$E2E_MENU_PROMPT"
    if [ "${2:-}" = results ]; then
        expect_design_kept
        end_from_menu
    else
        plot_then_end
    fi
}

end_from_menu() {
    e2e_keys Q
    e2e_wait_for_text 24 1 " Neue Berechnung"
    e2e_keys N
}

file_report() {
    e2e_keys F
    e2e_wait_for_text 2 1 " Filename ........................ ?"
    e2e_type "$1"
    e2e_keys Enter
}

# The plot with the two default ranges, shown as text; a key, the plot menu,
# and its "3" ends the program.
plot_then_end() {
    e2e_keys G
    e2e_wait_for_text 5 1 " Anzeigebereich der Grafik PHI <180>(Grad)  : ?"
    e2e_keys Enter
    e2e_wait_for_text 6 1 " Anzeigebereich der Grafik ...... <40>(dB)  : ?"
    e2e_keys Enter
    e2e_wait_for_anywhere "3dB Öffnungswinkel: 4.8°"
    e2e_keys Space
    e2e_wait_for_text 4 1 " Ende ................................. : 3 ?"
    e2e_type "3"
}

# ---- the rows: how the surroundings are made, what is done in them -------

# A FIFO printer whose reader takes nothing and then goes away while the
# printout waits for it: the pipe is made small and mostly full, so the
# report cannot pass before the reader has gone.
setup_fifo_printer() {
    mkfifo lp0
    rm -f reader.ready
    perl -e '
        use Fcntl;
        sysopen(my $r, "lp0", O_RDONLY | O_NONBLOCK) or die "lp0: $!";
        sysopen(my $w, "lp0", O_WRONLY) or die "lp0: $!";
        fcntl($r, 1031, 4096);                 # F_SETPIPE_SZ: one page
        syswrite($w, "x" x 3500); close($w);
        open(my $m, ">", "reader.ready"); close($m);
        my $deadline = time + 60;
        while (time < $deadline) {             # until the program has written into it
            my $n = pack("L", 0);
            ioctl($r, 0x541B, $n);             # FIONREAD
            last if unpack("L", $n) > 3600;
            select(undef, undef, undef, 0.02);
        }' &
    helper_pid=$!
    e2e_wait_until "the printer's reader" test -e reader.ready
    shell_line "export ZELBO_PRINTER=\"\$PWD/lp0\""
}
act_fifo_printer() {
    e2e_reach_output_menu
    e2e_keys D
    expect_failure_then_end "Gerätefehler" results
}

setup_kill_pipe() { :; }
act_kill_pipe() {
    e2e_reach_output_menu
    kill -PIPE "$(e2e_zelbo_pid)"
    kill -XFSZ "$(e2e_zelbo_pid)"
    kill -0 "$(e2e_zelbo_pid)" || e2e_fail "the program is gone"
    expect_design_kept
    end_from_menu  # the menu still answers
}

# ulimit -f 2: at most 2 KiB in any file, less than a report.
setup_size_limit_file() { shell_line "ulimit -f 2"; }
act_size_limit_file() {
    e2e_reach_output_menu
    file_report ANT
    expect_failure_then_end "Diskette/Festplatte voll"
    [ -e ANT.Txt ] && e2e_fail "a report file was left"
}

setup_size_limit_printer() {
    head -c 1000 /dev/zero | tr '\0' 'p' > printer.prn
    cp printer.prn printer.before
    shell_line "export ZELBO_PRINTER=\"\$PWD/printer.prn\"; ulimit -f 2"
}
act_size_limit_printer() {
    e2e_reach_output_menu
    e2e_keys D
    expect_failure_then_end "Diskette/Festplatte voll" results
    cmp -s printer.prn printer.before || e2e_fail "the failed printout left $(($(wc -c < printer.prn) - 1000)) bytes in the printer file"
}

# Keys typed ahead of a failure (during the printer notice, behind the file
# name) do not take its message away unseen: it waits for a key pressed
# after it, and the menu comes back with the design.
setup_typed_ahead_printer() { shell_line "export ZELBO_PRINTER=/dev/full"; }
act_typed_ahead_printer() {
    e2e_reach_output_menu
    e2e_keys D x Q
    expect_failure_then_end "Papier zu Ende" results
}
setup_typed_ahead_file() { :; }
act_typed_ahead_file() {
    e2e_reach_output_menu
    e2e_keys F
    e2e_wait_for_text 2 1 " Filename ........................ ?"
    e2e_type "nodir/x"
    e2e_keys Enter J Q
    expect_failure_then_end "Pfad nicht gefunden"
}

setup_colour_fifo() { mkfifo ZELBO_G.COL; }
setup_colour_zero() { ln -s /dev/zero ZELBO_G.COL; }
setup_colour_tty() { ln -s /dev/tty ZELBO_G.COL; }
setup_colour_10mb() { { printf '14,1,1\r\n'; head -c 10000000 /dev/zero | tr '\0' '7'; } > ZELBO_G.COL; }
act_colour() {
    e2e_reach_output_menu
    plot_then_end
}
act_colour_fifo() { act_colour; }
act_colour_zero() { act_colour; }
act_colour_tty() { act_colour; }
act_colour_10mb() { act_colour; }

shell_line() {
    e2e_type "$1"
    e2e_keys Enter
    e2e_wait_for_prompt
}

# row name : exit status
rows=(
    fifo_printer:0
    kill_pipe:0
    size_limit_file:0
    size_limit_printer:0
    typed_ahead_printer:0
    typed_ahead_file:0
    colour_fifo:0
    colour_zero:0
    colour_tty:0
    colour_10mb:0
)

cd "$E2E_DIR" || exit 1
for row in "${rows[@]}"; do
    name=${row%%:*}
    expected=${row#*:}
    echo "$name"
    find . -mindepth 1 -maxdepth 1 ! -name 'stty.*' ! -name zelbo.pid -exec rm -rf {} +
    e2e_start 80 25
    shell_line "export ZELBO_GRAPHICS=text"
    "setup_$name"
    e2e_run_zelbo
    "act_$name"
    status=$(e2e_wait_exit)
    [ "$status" = "$expected" ] || e2e_fail "$name: exit status $status, expected $expected"
    e2e_check_terminal_restored
    leftover=$(find . -name '*.tmp' | head -n 1)
    [ -z "$leftover" ] || e2e_fail "$name: the temporary file $leftover was left"
    stop_helper
done
echo "ok"
