#!/usr/bin/env bash
# Job control on a graphics terminal: xterm as a VT340 with sixel images, on
# a virtual X display, running bash with the program as its job.  The plot
# is shown, the program is stopped from outside (kill -TSTP) and continued
# with fg: the window must show the plot image again (the golden image,
# scaled to xterm's 6 x 13 cells, within the tolerance of the sixel test),
# not just the text around it.  Then a key and the plot menu's "3".
set -u
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
ZELBO=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
GOLDEN="$here/../plot/golden/defaults.png"
TIMEOUT=${E2E_TIMEOUT:-20}

for tool in Xvfb xterm xdotool import convert compare bash; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/debian-packages)"; exit 77; }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/zelbo-sixel-job.XXXXXX")
xvfb_pid="" xterm_pid=""
cleanup() {
    [ -s "$dir/zelbo.pid" ] && kill -KILL "$(cat "$dir/zelbo.pid")" 2>/dev/null
    [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$dir/differing" ] && echo "pixels off at the last look: $(cat "$dir/differing")" >&2
    [ -f "$dir/shot.png" ] && cp "$dir/shot.png" "${TMPDIR:-/tmp}/zelbo-sixel-job-failed.png" &&
        echo "last screenshot: ${TMPDIR:-/tmp}/zelbo-sixel-job-failed.png" >&2
    exit 1
}

wait_until() {
    local what=$1 deadline=$((SECONDS + TIMEOUT))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && fail "waited ${TIMEOUT}s for $what"
        sleep 0.1
    done
}

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb_pid=$!
wait_until "the X display" test -s "$dir/display"
export DISPLAY=":$(cat "$dir/display")"

cd "$dir"
# The shell marks each prompt with the file "prompt", so that nothing is
# typed before it reads.
xterm -ti vt340 -fn fixed -b 0 -bw 0 -geometry 80x26+0+0 \
    -e env PS1='job$ ' PROMPT_COMMAND='touch prompt' bash --norc --noprofile -i 2>"$dir/xterm.log" &
xterm_pid=$!

shoot() { import -window root -crop 480x325+0+0 +repage "$dir/shot.png" 2>/dev/null; }
_window_up() { shoot && xdotool search --pid "$xterm_pid" >/dev/null 2>&1; }
wait_until "the xterm window" _window_up
wait_until "the shell's prompt" test -e "$dir/prompt"
xdotool mousemove 240 160
keys() { xdotool type --delay 30 -- "$1"; }

keys "sh -c 'echo \$\$ > zelbo.pid; exec \"\$0\"' '$ZELBO'"
xdotool key Return
wait_until "the program to start" test -s "$dir/zelbo.pid"
pid=$(cat "$dir/zelbo.pid")
_banner_drawn() { shoot && [ "$(convert "$dir/shot.png" -format %k info:)" -gt 2 ]; }
wait_until "the banner" _banner_drawn
xdotool key Return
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
_plot_shown() {
    shoot || return 1
    local differing
    differing=$(compare -metric AE -fuzz 10% "$dir/shot.png" "$dir/expected.png" null: 2>&1)
    echo "$differing" > "$dir/differing"
    [ "${differing%%.*}" -le 200 ] 2>/dev/null
}
wait_until "the plot" _plot_shown

rm -f "$dir/prompt"
kill -TSTP "$pid"
_stopped() { [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = T ]; }
wait_until "the program to stop" _stopped
# The shell's page, not the plot.
_plot_gone() { ! _plot_shown; }
wait_until "the shell's page while stopped" _plot_gone
wait_until "the shell's prompt while stopped" test -e "$dir/prompt"
keys "fg"
xdotool key Return
wait_until "the plot again after fg" _plot_shown
plot_off=$(cat "$dir/differing")

xdotool key space
wait_until "the plot menu" _plot_gone
keys 3
_ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until "the program to end" _ended
echo "sixel plot after stop and fg: ok ($plot_off pixels off)"
