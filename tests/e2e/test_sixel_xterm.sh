#!/usr/bin/env bash
# The plot on a real graphics terminal: xterm as a VT340 with sixel images,
# on a virtual X display.  The program finds out by itself that the terminal
# shows sixels and how large its cells are; a screenshot of the window must
# show the golden plot image, scaled to xterm's 6 x 13 cells, within a small
# tolerance (colours to the percent, the cursor cell).  Then a key, the plot
# menu's "3", and the program ends with status 0.
set -u
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
ZELBO=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
GOLDEN="$here/../plot/golden/defaults.png"
TIMEOUT=${E2E_TIMEOUT:-20}

for tool in Xvfb xterm xdotool import convert compare; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/debian-packages)"; exit 77; }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/zelbo-sixel.XXXXXX")
xvfb_pid="" xterm_pid=""
cleanup() {
    [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$dir/differing" ] && echo "pixels off at the last look: $(cat "$dir/differing")" >&2
    [ -f "$dir/shot.png" ] && cp "$dir/shot.png" "${TMPDIR:-/tmp}/zelbo-sixel-failed.png" &&
        echo "last screenshot: ${TMPDIR:-/tmp}/zelbo-sixel-failed.png" >&2
    exit 1
}

# wait_until DESCRIPTION COMMAND...: polls until COMMAND succeeds.
wait_until() {
    local what=$1 deadline=$((SECONDS + TIMEOUT))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && fail "waited ${TIMEOUT}s for $what"
        sleep 0.1
    done
}

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb_pid=$!
wait_until "the X display" test -s "$dir/display"
export DISPLAY=":$(cat "$dir/display")"

# The window at the top left, without borders, one row more than the plot
# needs so that nothing scrolls under the image.
cd "$dir"
xterm -ti vt340 -fn fixed -b 0 -bw 0 -geometry 80x26+0+0 \
    -e sh -c '"$0"; echo $? > "$1/status"' "$ZELBO" "$dir" 2>"$dir/xterm.log" &
xterm_pid=$!

shoot() { import -window root -crop 480x325+0+0 +repage "$dir/shot.png" 2>/dev/null; }
# Many colours in the window: the program has drawn its banner.
_banner_drawn() { shoot && [ "$(convert "$dir/shot.png" -format %k info:)" -gt 2 ]; }
wait_until "the banner" _banner_drawn

xdotool mousemove 240 160
keys() { xdotool type --delay 30 -- "$1"; }
xdotool key Return
for answer in 10 1.27 25.4 12.7 0 1 100 H 16; do
    keys "$answer"
    xdotool key Return
done
keys J
keys G
xdotool key Return
xdotool key Return

# The golden image at xterm's cell size, each pixel taken from the top left
# of its block as the program scales it.
convert -size 480x325 xc:black "$GOLDEN" -fx "v.p{floor(i*640/480),floor(j*350/325)}" "$dir/expected.png" ||
    fail "cannot scale the golden image"
# Pixels that differ by more than 10 % in a channel: the cursor cell (78) at most.
_plot_shown() {
    shoot || return 1
    local differing
    differing=$(compare -metric AE -fuzz 10% "$dir/shot.png" "$dir/expected.png" null: 2>&1)
    echo "$differing" > "$dir/differing"
    [ "${differing%%.*}" -le 200 ] 2>/dev/null
}
wait_until "the plot" _plot_shown
plot_off=$(cat "$dir/differing")

xdotool key space
# Back in text: the window holds the plot menu, no longer the image.
_text_again() { ! _plot_shown; }
wait_until "the plot menu" _text_again
keys 3
wait_until "the program to end" test -s "$dir/status"
[ "$(cat "$dir/status")" = 0 ] || fail "exit status $(cat "$dir/status"), expected 0"
echo "sixel plot in xterm: ok ($plot_off pixels off)"
