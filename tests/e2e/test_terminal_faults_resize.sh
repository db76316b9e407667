#!/usr/bin/env bash
# Window size changes while the operator types: storms of resizes (each a
# SIGWINCH) between the keys of an entry, shrinking below 80 x 25 and back,
# and resizes while the plot is shown.  Nothing typed is lost or doubled,
# and afterwards the page is exactly what it was plus what was typed, at the
# top left, with nothing beside or below it.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "$1"

# expect_screen EXPECTED-FILE WHAT: waits until the 80 x 25 page is
# EXPECTED-FILE (tmux passes a burst of resizes on to the program only after
# a short delay, so the last redraw may still come), then checks that in a
# larger window everything right of and below it is blank.
expect_screen() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until _page_is "$1"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            diff "$1" "$E2E_DIR/page.poll" >&2
            e2e_fail "$2: the page is not as it should be"
        fi
        sleep 0.05
    done
    local cols rows
    read -r cols rows < <(e2e_tmux display-message -p -t e2e '#{window_width} #{window_height}')
    if [ "$cols" -gt 80 ] || [ "$rows" -gt 25 ]; then
        local beside
        beside=$(e2e_screen | while IFS= read -r line; do printf '%s' "${line:80}"; done | tr -d ' ')
        [ -z "$beside" ] || e2e_fail "$2: text right of column 80: $beside"
        [ -z "$(e2e_screen | sed -n '26,$p' | tr -d ' \n')" ] || e2e_fail "$2: text below row 25"
    fi
}

# The page as it stands (80 x 25, trailing blanks as tmux leaves them).
save_page() { e2e_screen | head -n 25 | while IFS= read -r line; do printf '%s\n' "${line:0:80}"; done >"$1"; }

# save_stable_page FILE: the page once it has stopped changing (the program
# may still be drawing when the text waited for appears).
save_stable_page() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    save_page "$1"
    while :; do
        sleep 0.2
        save_page "$1.again"
        cmp -s "$1" "$1.again" && break
        mv "$1.again" "$1"
        [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the page does not stop changing"
    done
    rm -f "$1.again"
}

_page_is() {
    save_page "$E2E_DIR/page.poll"
    cmp -s "$1" "$E2E_DIR/page.poll"
}

# page_with_entry PAGE ROW TEXT: PAGE with TEXT typed from column 56 of ROW.
page_with_entry() {
    local page=$1 row=$2 text=$3 n=0 line
    while IFS= read -r line; do
        n=$((n + 1))
        if [ "$n" = "$row" ]; then
            while [ "${#line}" -lt 55 ]; do line+=" "; done
            line="${line:0:55}$text"
        fi
        printf '%s\n' "$line"
    done <"$page"
}

# storm TEXT SIZE...: types TEXT in bursts of one to three characters,
# resizing the window to the next SIZE (COLSxROWS) before and after each
# burst, all in one tmux command, so the keys and the SIGWINCHs arrive
# together and keys typed ahead wait while the page is redrawn.
storm() {
    local text=$1
    shift
    local sizes=("$@") i=0 k=0 n=$# size burst args=()
    while [ "$k" -lt "${#text}" ]; do
        burst=$((1 + k % 3))
        size=${sizes[$((i % n))]}
        args+=(resize-window -t e2e -x "${size%x*}" -y "${size#*x}" \;)
        args+=(send-keys -t e2e -l -- "${text:k:burst}" \;)
        size=${sizes[$(((i + 1) % n))]}
        args+=(resize-window -t e2e -x "${size%x*}" -y "${size#*x}" \;)
        i=$((i + 2))
        k=$((k + burst))
    done
    e2e_tmux "${args[@]}"
}

at_frequency_prompt() {
    e2e_run_zelbo
    e2e_wait_for_banner
    e2e_keys Enter
    e2e_wait_for_text 3 54 "?"
    save_stable_page "$E2E_DIR/page.before"
}

# After the storm: the window back to 80 x 25 (or SIZE), the page with
# everything typed, and Enter takes exactly that value.
expect_typed_after_storm() {
    local typed=$1 what=$2 size=${3:-80x25}
    e2e_resize "${size%x*}" "${size#*x}"
    e2e_wait_for_text 3 56 "$typed"
    page_with_entry "$E2E_DIR/page.before" 3 "$typed" >"$E2E_DIR/page.expected"
    expect_screen "$E2E_DIR/page.expected" "$what"
    e2e_keys Enter
    e2e_wait_for_text 4 54 "?"
    [ "$(e2e_text_at 3 56 $((${#typed} + 1)))" = "$typed" ] || e2e_fail "$what: the frequency line changed on Enter"
    kill -TERM "$(e2e_zelbo_pid)"
    [ "$(e2e_wait_exit)" = 143 ] || e2e_fail "$what: SIGTERM did not end the program"
    e2e_check_terminal_restored
}

e2e_start 80 25

echo "a storm of resizes, all at least 80 x 25, between the keys of a number"
at_frequency_prompt
storm "12.345678901234567890" 100x30 80x25 81x26 120x50 90x25 80x40 200x60 80x26
expect_typed_after_storm "12.345678901234567890" "resizes at least 80 x 25"

echo "the same storm ending in a large window: the page at the top left"
at_frequency_prompt
storm "9.87654321" 120x50 80x25 100x30 81x25
expect_typed_after_storm "9.87654321" "storm ending at 130 x 45" 130x45
e2e_resize 80 25

echo "a storm of SIGWINCH without a change of size, while a number is typed in bursts"
at_frequency_prompt
pid=$(e2e_zelbo_pid)
(for ((j = 0; j < 2000; j++)); do kill -WINCH "$pid" 2>/dev/null || break; done) &
winch=$!
typed=""
for burst in 1 2. 34 5 67 8 90 1 2 34 5 67 8; do
    e2e_type "$burst"
    typed+=$burst
done
wait "$winch"
expect_typed_after_storm "$typed" "SIGWINCH storm"

echo "a storm through sizes below 80 x 25: the notice, and the keys kept"
at_frequency_prompt
storm "10.25252525" 79x25 80x24 100x30 40x10 80x25 20x5 150x24 79x60 1x1 80x25
expect_typed_after_storm "10.25252525" "resizes through small windows"

echo "shrunk below 80 x 25 while typing: the notice stays while keys come, then the page"
at_frequency_prompt
e2e_type "1"
e2e_wait_for_text 3 56 "1"
e2e_resize 70 20
e2e_wait_for_anywhere "(jetzt 70 x 20)"
e2e_type "0.5"
e2e_keys Left Left BSpace
e2e_type "7"
e2e_resize 79 25
e2e_wait_for_anywhere "(jetzt 79 x 25)"
e2e_type "3"
e2e_resize 80 24
e2e_wait_for_anywhere "(jetzt 80 x 24)"
e2e_screen | grep -qF "Frequenz" && e2e_fail "the page shows through the notice"
e2e_resize 80 25
# "1", "0.5" -> "10.5"; Left Left and Backspace -> "1.5" with the
# position on "."; "7" and "3" overwrite -> "173".
expect_typed_after_storm "173" "shrunk and back"

echo "resizes while the plot is shown: the plot comes back whole"
e2e_run_zelbo
e2e_reach_output_menu
e2e_keys G
e2e_wait_for_anywhere " Anzeigebereich der Grafik PHI <180>(Grad)  : ?"
e2e_type "0"
e2e_keys Enter
e2e_wait_for_anywhere " Anzeigebereich der Grafik ...... <40>(dB)  : ?"
e2e_type "0"
e2e_keys Enter
e2e_wait_for_anywhere "Vertikaldiagramm"
save_stable_page "$E2E_DIR/plot.before"
for size in 100x30 80x25 60x20 120x40 80x24 81x25 80x25; do e2e_resize "${size%x*}" "${size#*x}"; done
expect_screen "$E2E_DIR/plot.before" "the plot after resizes"
e2e_keys x
e2e_wait_for_anywhere " Ende ................................. : 3 ?"
e2e_keys 3
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "the plot menu's end: exit status not 0"
e2e_check_terminal_restored
echo "ok"
