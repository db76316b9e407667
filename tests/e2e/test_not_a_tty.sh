#!/usr/bin/env bash
# Without a terminal on standard input and output the program says so and
# ends with status 2 at once; an argument is answered with the usage line.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# expect_status STATUS STDERR-TEXT COMMAND...
expect_status() {
    local want=$1 text=$2
    shift 2
    local status=0
    "$@" 2>"$E2E_DIR/err" || status=$?
    [ "$status" = "$want" ] || { echo "FAIL: $* -> status $status, expected $want" >&2; cat "$E2E_DIR/err" >&2; exit 1; }
    grep -qF -- "$text" "$E2E_DIR/err" || { echo "FAIL: $*: no \"$text\" on stderr" >&2; cat "$E2E_DIR/err" >&2; exit 1; }
}

echo "stdin not a terminal"
expect_status 2 "Terminal" timeout 5 "$ZELBO" </dev/null
echo "stdin and stdout not terminals"
expect_status 2 "Terminal" bash -c 'set -o pipefail; timeout 5 "$0" </dev/null | cat' "$ZELBO"
echo "an argument"
expect_status 2 "zelbo" timeout 5 "$ZELBO" --help </dev/null

echo "stdout a pipe while stdin is a terminal"
e2e_start 80 25
e2e_type "timeout 5 '$ZELBO' | cat; echo pipe-exit:\${PIPESTATUS[0]}"
e2e_keys Enter
e2e_wait_for_anywhere "pipe-exit:2"
e2e_screen | grep -qF "Standardeingabe und -ausgabe müssen ein Terminal sein" || e2e_fail "no message"
echo "ok"
