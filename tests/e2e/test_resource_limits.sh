#!/usr/bin/env bash
# A command that cannot get the memory or the threads it would like ends
# with one line and status 1, or completes; it never aborts (status 134).
# The limit is set with ulimit -v in a subshell, as a user would.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# AddressSanitizer reserves terabytes of address space for its shadow: a
# program built with it cannot run under ulimit -v at all.
if ldd "$ZELBO" 2>/dev/null | grep -q libasan; then
    echo "SKIP: a sanitizer build cannot run under ulimit -v"
    exit 77
fi

cat >"$E2E_DIR/wr90.toml" <<'TOML'
frequency = 10
wall = 1.27
width = 25.4
height = 12.7
bandwidth = 100
pattern = "H"
slots = 16
TOML

# run_limited KIB COMMAND-ARGS...: the status, with the output in out and err.
run_limited() {
    local kib=$1
    shift
    local status=0
    (ulimit -v "$kib" && exec timeout 60 "$ZELBO" "$@") >"$E2E_DIR/out" 2>"$E2E_DIR/err" || status=$?
    echo "$status"
}

# expect_done_or_one_line STATUS ROWS: status 0 with ROWS lines of output, or
# status 1 with a single "zelbo: " line on standard error.
expect_done_or_one_line() {
    local status=$1 rows=$2 what=$3
    if [ "$status" = 0 ]; then
        [ "$(wc -l <"$E2E_DIR/out")" = "$rows" ] || e2e_fail "$what: completed with $(wc -l <"$E2E_DIR/out") lines, not $rows"
        [ ! -s "$E2E_DIR/err" ] || e2e_fail "$what: completed with a message: $(cat "$E2E_DIR/err")"
    elif [ "$status" = 1 ]; then
        [ "$(wc -l <"$E2E_DIR/err")" = 1 ] || e2e_fail "$what: status 1 with more than one line: $(cat "$E2E_DIR/err")"
        grep -q '^zelbo: ' "$E2E_DIR/err" || e2e_fail "$what: the line is not the program's: $(cat "$E2E_DIR/err")"
    else
        e2e_fail "$what: status $status: $(cat "$E2E_DIR/err")"
    fi
}

# The case that aborted with "terminate called ... Resource temporarily
# unavailable", and tighter limits down to what the program barely starts in.
for kib in 60000 40000 30000 20000 15000 10000; do
    echo "sweep of 100000 rows under ulimit -v $kib"
    status=$(run_limited "$kib" sweep --design "$E2E_DIR/wr90.toml" --vary slots=1:100000:1)
    # An exec that cannot even map the program is the shell's failure, not ours.
    if [ "$status" = 126 ] || [ "$status" = 127 ]; then echo "  (the program cannot start here)"; continue; fi
    expect_done_or_one_line "$status" 100001 "sweep, ulimit -v $kib"
    echo "  status $status"
done

for kib in 40000 10000; do
    echo "plot and report under ulimit -v $kib"
    status=$(run_limited "$kib" plot --design "$E2E_DIR/wr90.toml" --csv -)
    # The program with the drawing libraries may not even be mapped at the
    # tightest limit: the shell's failure, as above.
    if [ "$status" = 126 ] || [ "$status" = 127 ]; then echo "  (the program cannot start here)"; continue; fi
    expect_done_or_one_line "$status" 362 "plot --csv, ulimit -v $kib"
    status=$(run_limited "$kib" report --design "$E2E_DIR/wr90.toml")
    expect_done_or_one_line "$status" "$(timeout 10 "$ZELBO" report --design "$E2E_DIR/wr90.toml" | wc -l)" "report, ulimit -v $kib"
done
echo "ok"
