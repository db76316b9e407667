#!/usr/bin/env bash
# The layer check: silent on the real tree; on a small tree with one bad
# include of each kind it names every one of them and fails.
set -u
command -v python3 >/dev/null || { echo "SKIP: the layer check needs python3"; exit 77; }
check=$(dirname "$0")/../../tools/check-layers
src=$(dirname "$0")/../../src
fail=0

out=$("$check" "$src") || { echo "the real tree breaks its layers:"; echo "$out"; fail=1; }

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{text,design,circuit,console,terminal,readout,pattern,dialogue,entry,reports,plot,spine,script,cli,python,app,drawing}
put() { printf '%s\n' "${@:2}" > "$tree/$1"; }
put text/cp437.h '#include <string>'
put design/good.cpp '#include "design/good.h"' '#include "text/cp437.h"' '#include <cmath>'
put design/upward.cpp '#include "console/console.h"'
put design/system.cpp '#include <unistd.h>'
put circuit/good.cpp '#include "design/antenna_design.h"' '#include <complex>'
put circuit/upward.cpp '#include "pattern/plot_drawing.h"'
put circuit/system.cpp '#include <pthread.h>'
put dialogue/circuit.cpp '#include "circuit/slot_array.h"'
put script/good_circuit.cpp '#include "circuit/tolerance_study.h"'
put console/upward.cpp '#include "terminal/key_decoder.h"'
put dialogue/good.cpp '#include "console/console.h"' '#include "design/antenna_design.h"'
put entry/beside.cpp '#include "plot/plot_screens.h"'
put entry/good.cpp '#include "dialogue/messages.h"' '#include "entry/entry_screens.h"'
put plot/upward.cpp '#include "app/program.h"'
put app/good.cpp '#include "entry/entry_screens.h"' '#include "plot/plot_screens.h"' '#include "terminal/key_decoder.h"'
put drawing/good.cpp '#include "design/slot_table.h"' '#include <cairo-svg.h>' '#include <dxflib/dl_dxf.h>'
put drawing/upward.cpp '#include "plot/plot_drawing.h"'
put plot/cairo.cpp '#include <cairo.h>'
mkdir "$tree/gadgets"; put gadgets/x.cpp '#include "text/cp437.h"'
put terminal/environment.cpp 'const char* term = std::getenv("TERM");'
put app/good_settings.cpp 'const char* printer = std::getenv("ZELBO_PRINTER");'
# The scripts' side: cli/ and python/ stand on script/, which stands below
# the screens beside them; none of the three reaches a screen or dialogue/.
put readout/good.cpp '#include "console/number_forms.h"' '#include "design/design_problems.h"'
put readout/upward.cpp '#include "dialogue/colour_roles.h"'
put pattern/upward.cpp '#include "plot/plot_screens.h"'
put entry/good_texts.cpp '#include "readout/problem_messages.h"' '#include "pattern/pattern_model.h"'
put script/good.cpp '#include "readout/result_lines.h"' '#include "pattern/plot_drawing.h"' '#include "terminal/terminal_graphics.h"'
put script/upward.cpp '#include "cli/usage_error.h"'
put script/screen.cpp '#include "reports/report_text.h"'
put cli/good.cpp '#include "script/record_text.h"' '#include "console/number_forms.h"'
put cli/entry.cpp '#include "entry/entry_messages.h"'
put cli/reports.cpp '#include "reports/report_text.h"'
put cli/plot.cpp '#include "plot/plot_screens.h"'
put cli/spine.cpp '#include "spine/spine_screens.h"'
put cli/dialogue.cpp '#include "dialogue/value_lines.h"'
put python/good.cpp '#include "script/script_outputs.h"' '#include "design/design_steps.h"'
put python/dialogue.cpp '#include "dialogue/messages.h"'
put python/entry.cpp '#include "entry/pattern_answer.h"'
put python/cli.cpp '#include "cli/design_options.h"'
put python/good_environment.cpp 'const char* home = std::getenv("HOME");'
put script/environment.cpp 'const char* term = std::getenv("TERM");'

out=$("$check" "$tree"); status=$?
[ $status = 1 ] || { echo "bad includes passed the check (status $status)"; fail=1; }
for expected in \
    'design/upward.cpp:1: design/ includes "console/console.h" of a layer above it' \
    'design/system.cpp:1: design/ includes <unistd.h>, which is not a C++ standard header' \
    'circuit/upward.cpp:1: circuit/ includes "pattern/plot_drawing.h" of a layer above it' \
    'circuit/system.cpp:1: circuit/ includes <pthread.h>, which is not a C++ standard header' \
    'dialogue/circuit.cpp:1: dialogue/ includes "circuit/slot_array.h" of a layer above it' \
    'console/upward.cpp:1: console/ includes "terminal/key_decoder.h" of a layer above it' \
    'entry/beside.cpp:1: entry/ includes "plot/plot_screens.h" of a screen beside it' \
    'plot/upward.cpp:1: plot/ includes "app/program.h" of a layer above it' \
    "gadgets/x.cpp: folder 'gadgets' is not a known layer" \
    'terminal/environment.cpp:1: terminal/ reads the environment' \
    'drawing/upward.cpp:1: drawing/ includes "plot/plot_drawing.h" of a layer above it' \
    'plot/cairo.cpp:1: plot/ includes <cairo.h>, which only drawing/ uses' \
    'readout/upward.cpp:1: readout/ includes "dialogue/colour_roles.h" of a layer above it' \
    'pattern/upward.cpp:1: pattern/ includes "plot/plot_screens.h" of a layer above it' \
    'script/upward.cpp:1: script/ includes "cli/usage_error.h" of a layer above it' \
    'script/screen.cpp:1: script/ includes "reports/report_text.h" of the dialogue' \
    'cli/entry.cpp:1: cli/ includes "entry/entry_messages.h" of the dialogue' \
    'cli/reports.cpp:1: cli/ includes "reports/report_text.h" of the dialogue' \
    'cli/plot.cpp:1: cli/ includes "plot/plot_screens.h" of the dialogue' \
    'cli/spine.cpp:1: cli/ includes "spine/spine_screens.h" of the dialogue' \
    'cli/dialogue.cpp:1: cli/ includes "dialogue/value_lines.h" of the dialogue' \
    'python/dialogue.cpp:1: python/ includes "dialogue/messages.h" of the dialogue' \
    'python/entry.cpp:1: python/ includes "entry/pattern_answer.h" of the dialogue' \
    'python/cli.cpp:1: python/ includes "cli/design_options.h" of a layer above it' \
    'script/environment.cpp:1: script/ reads the environment'; do
    grep -qF "$expected" <<<"$out" || { echo "missing: $expected"; fail=1; }
done
[ "$(grep -c good <<<"$out")" = 0 ] || { echo "a good include was refused:"; grep good <<<"$out"; fail=1; }
[ $fail = 0 ] && echo "layer check: every bad include named, the real tree clean"
exit $fail
