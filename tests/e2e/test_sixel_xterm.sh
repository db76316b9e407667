#!/usr/bin/env bash
# The plot on a real graphics terminal: xterm as a VT340 with sixel images,
# on a virtual X display.  The program finds out by itself that the terminal
# shows sixels and how large its cells are; a screenshot of the window must
# show the golden plot image, scaled to xterm's 6 x 13 cells, within a small
# tolerance (colours to the percent, the cursor cell).  Then a key, the plot
# menu's "3", and the program ends with status 0.
ZELBO=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source "$(dirname "$0")/../support/xterm_sixel.sh"
xterm_sixel_init zelbo-sixel

start_xterm sh -c '"$0"; echo $? > "$1/status"' "$ZELBO" "$dir"
wait_until "the banner" _banner_drawn

xdotool mousemove 240 160
enter_worked_design_and_plot
wait_until "the plot" _plot_shown
plot_off=$(cat "$dir/differing")

xdotool key space
# Back in text: the window holds the plot menu, no longer the image.
wait_until "the plot menu" _plot_gone
keys 3
wait_until "the program to end" test -s "$dir/status"
[ "$(cat "$dir/status")" = 0 ] || fail "exit status $(cat "$dir/status"), expected 0"
echo "sixel plot in xterm: ok ($plot_off pixels off)"
