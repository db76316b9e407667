#!/usr/bin/env bash
# Job control on a graphics terminal: xterm as a VT340 with sixel images, on
# a virtual X display, running bash with the program as its job.  The plot
# is shown, the program is stopped from outside (kill -TSTP) and continued
# with fg: the window must show the plot image again (the golden image,
# scaled to xterm's 6 x 13 cells, within the tolerance of the sixel test),
# not just the text around it.  Then a key and the plot menu's "3".
ZELBO=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source "$(dirname "$0")/../support/xterm_sixel.sh"
xterm_sixel_init zelbo-sixel-job bash

# The shell marks each prompt with the file "prompt", so that nothing is
# typed before it reads.
start_xterm env PS1='job$ ' PROMPT_COMMAND='touch prompt' bash --norc --noprofile -i
_window_up() { shoot && xdotool search --pid "$xterm_pid" >/dev/null 2>&1; }
wait_until "the xterm window" _window_up
wait_until "the shell's prompt" test -e "$dir/prompt"
xdotool mousemove 240 160

keys "sh -c 'echo \$\$ > zelbo.pid; exec \"\$0\"' '$ZELBO'"
xdotool key Return
wait_until "the program to start" test -s "$dir/zelbo.pid"
pid=$(cat "$dir/zelbo.pid")
wait_until "the banner" _banner_drawn
enter_worked_design_and_plot
wait_until "the plot" _plot_shown

rm -f "$dir/prompt"
kill -TSTP "$pid"
_stopped() { [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = T ]; }
wait_until "the program to stop" _stopped
# The shell's page, not the plot.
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
