# Sourced by the tests of the plot on a real graphics terminal: xterm as a
# VT340 with sixel images on a virtual X display of its own, screenshots of
# its window, and the golden plot image scaled to xterm's 6 x 13 cells.
#
#   xterm_sixel_init NAME [TOOL...]   skips (77) without the tools, makes the
#                                     folder $dir, starts Xvfb and goes to $dir
#   start_xterm COMMAND...            xterm running COMMAND ($xterm_pid)
#   enter_worked_design_and_plot      the keys from the entry page to the plot
#   _plot_shown                       the window shows the golden plot
set -u
export LC_ALL=C.UTF-8
TIMEOUT=${E2E_TIMEOUT:-20}
GOLDEN="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../plot/golden/defaults.png"

xterm_sixel_cleanup() {
    [ -s "$dir/zelbo.pid" ] && kill -KILL "$(cat "$dir/zelbo.pid")" 2>/dev/null
    [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$dir"
}

fail() {
    echo "FAIL: $*" >&2
    [ -s "$dir/differing" ] && echo "pixels off at the last look: $(cat "$dir/differing")" >&2
    [ -f "$dir/shot.png" ] && cp "$dir/shot.png" "$failed_shot" && echo "last screenshot: $failed_shot" >&2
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

xterm_sixel_init() {
    local name=$1 tool
    shift
    for tool in Xvfb xterm xdotool import convert compare "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/debian-packages)"; exit 77; }
    done
    failed_shot="${TMPDIR:-/tmp}/$name-failed.png"
    dir=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
    xvfb_pid="" xterm_pid=""
    trap xterm_sixel_cleanup EXIT
    # A display of its own: Xvfb picks a free number and writes it to fd 3.
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    wait_until "the X display" test -s "$dir/display"
    export DISPLAY=":$(cat "$dir/display")"
    cd "$dir"
}

# The window at the top left, without borders, one row more than the plot
# needs so that nothing scrolls under the image.
start_xterm() {
    xterm -ti vt340 -fn fixed -b 0 -bw 0 -geometry 80x26+0+0 -e "$@" 2>"$dir/xterm.log" &
    xterm_pid=$!
}

shoot() { import -window root -crop 480x325+0+0 +repage "$dir/shot.png" 2>/dev/null; }
keys() { xdotool type --delay 30 -- "$1"; }
# Many colours in the window: the program has drawn its banner.
_banner_drawn() { shoot && [ "$(convert "$dir/shot.png" -format %k info:)" -gt 2 ]; }

# From the banner: the worked design, the results, "G" and the plot with the
# ranges' defaults; and the golden image at xterm's cell size, each pixel
# taken from the top left of its block as the program scales it.
enter_worked_design_and_plot() {
    xdotool key Return
    local answer
    for answer in 10 1.27 25.4 12.7 0 1 100 H 16; do
        keys "$answer"
        xdotool key Return
    done
    keys J
    keys G
    xdotool key Return
    xdotool key Return
    convert -size 480x325 xc:black "$GOLDEN" -fx "v.p{floor(i*640/480),floor(j*350/325)}" "$dir/expected.png" ||
        fail "cannot scale the golden image"
}

# Pixels that differ by more than 10 % in a channel: the cursor cell (78) at most.
_plot_shown() {
    shoot || return 1
    local differing
    differing=$(compare -metric AE -fuzz 10% "$dir/shot.png" "$dir/expected.png" null: 2>&1)
    echo "$differing" > "$dir/differing"
    [ "${differing%%.*}" -le 200 ] 2>/dev/null
}
_plot_gone() { ! _plot_shown; }
