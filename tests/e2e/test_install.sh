#!/usr/bin/env bash
# Installing: the command line of the program, `cmake --install` into a
# temporary prefix (the program and its manual page), the installed page
# rendered by man, the installed program's version, and a Debian package
# built with CPack that holds both.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
build=$(dirname "$ZELBO")
[ -f "$build/cmake_install.cmake" ] || { echo "FAIL: $build is not a build folder" >&2; exit 1; }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run_cli WANT-STATUS ARGS...: runs the program without a terminal, its
# output in $E2E_DIR/out and $E2E_DIR/err.
run_cli() {
    local want=$1 status=0
    shift
    timeout 10 "$ZELBO" "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err" || status=$?
    [ "$status" = "$want" ] || fail "zelbo $* -> status $status, expected $want; stderr: $(cat "$E2E_DIR/err")"
}

echo "--version and --help on standard output, status 0, without a terminal"
run_cli 0 --version
[ "$(cat "$E2E_DIR/out")" = "zelbo 1.0.0" ] || fail "--version printed \"$(cat "$E2E_DIR/out")\""
[ -s "$E2E_DIR/err" ] && fail "--version wrote to stderr"
run_cli 0 --help
grep -q '^Aufruf: zelbo' "$E2E_DIR/out" || fail "--help has no usage line"
for word in --version ZELBO_PRINTER ZELBO_GRAPHICS ZELBO_G.COL; do
    grep -qF -- "$word" "$E2E_DIR/out" || fail "--help does not mention $word"
done
[ -s "$E2E_DIR/err" ] && fail "--help wrote to stderr"

echo "any other argument: a usage line on stderr, status 2, nothing on stdout"
for args in "-h" "--helpx" "--version --help" "x" "--" ""; do
    # shellcheck disable=SC2086
    if [ -z "$args" ]; then run_cli 2 ""; else run_cli 2 $args; fi
    grep -q 'zelbo \[--help | --version\]' "$E2E_DIR/err" || fail "\"$args\": no usage line on stderr"
    [ -s "$E2E_DIR/out" ] && fail "\"$args\": wrote to stdout"
done

echo "cmake --install into a temporary prefix"
prefix=$E2E_DIR/prefix
cmake --install "$build" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$E2E_DIR/install.log")"
[ -x "$prefix/bin/zelbo" ] || fail "no $prefix/bin/zelbo"
page=$prefix/share/man/man1/zelbo.1
[ -f "$page" ] || fail "no manual page at $page"

echo "man -l of the installed page"
MANWIDTH=80 man -l "$page" 2>"$E2E_DIR/man.err" | sed "s/.\x08//g" >"$E2E_DIR/man.txt"
[ -s "$E2E_DIR/man.txt" ] || fail "man rendered nothing: $(cat "$E2E_DIR/man.err")"
for word in NAME SYNOPSIS DESCRIPTION ENVIRONMENT ZELBO_PRINTER ZELBO_GRAPHICS ZELBO_G.COL "EXIT STATUS" \
    "--help" "--version" "SIGTERM" "128"; do
    grep -qF -- "$word" "$E2E_DIR/man.txt" || fail "the rendered page lacks \"$word\""
done
[ "$(wc -L <"$E2E_DIR/man.txt")" -le 80 ] || fail "a rendered line is wider than 80 columns"
grep -q 'warning' "$E2E_DIR/man.err" && fail "man warns: $(cat "$E2E_DIR/man.err")"

if [ -d "$build/python/zelbo" ]; then
    echo "the installed Python module, and the program finding it"
    site=$(ls -d "$prefix"/lib/python3*/dist-packages 2>/dev/null | head -n 1)
    [ -f "$site/zelbo/__init__.py" ] || fail "no zelbo/__init__.py in $prefix/lib/python3*/dist-packages"
    ls "$site"/zelbo/_zelbo*.so >/dev/null 2>&1 || fail "no extension in $site/zelbo"
    got=$(cd "$E2E_DIR" && PYTHONPATH=$site /usr/bin/python3 -c 'import zelbo; print(round(zelbo.design().slot_length_mm, 2), zelbo.__file__)') ||
        fail "the installed module does not import"
    [ "$got" = "14.27 $site/zelbo/__init__.py" ] || fail "the installed module says \"$got\""
    if [ ! -e "$site/zelbo/fullwave" ]; then
        status=0
        "$prefix/bin/zelbo" fullwave --frequency 10 --wall 1.27 --width 25.4 --height 12.7 --bandwidth 100 \
            --pattern H --slots 16 </dev/null 2>"$E2E_DIR/err" || status=$?
        [ "$status" = 1 ] || fail "installed zelbo fullwave without the simulation: status $status"
        grep -qF "$site" "$E2E_DIR/err" || fail "installed zelbo fullwave looks elsewhere: $(cat "$E2E_DIR/err")"
    fi
fi

echo "the installed program's version"
[ "$(timeout 10 "$prefix/bin/zelbo" --version </dev/null)" = "zelbo 1.0.0" ] || fail "installed --version"

echo "cpack -G DEB"
pkg=$E2E_DIR/pkg
(cd "$build" && cpack --config CPackConfig.cmake -G DEB -B "$pkg") >"$E2E_DIR/cpack.log" 2>&1 ||
    fail "cpack: $(tail -20 "$E2E_DIR/cpack.log")"
deb=$(ls "$pkg"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb: $(tail -20 "$E2E_DIR/cpack.log")"
dpkg-deb -c "$deb" >"$E2E_DIR/deb.list"
grep -qE ' \./usr/bin/zelbo$' "$E2E_DIR/deb.list" || fail "the package lacks usr/bin/zelbo: $(cat "$E2E_DIR/deb.list")"
if [ -d "$build/python/zelbo" ]; then
    grep -qE ' \./usr/lib/python3[^/]*/dist-packages/zelbo/__init__\.py$' "$E2E_DIR/deb.list" ||
        fail "the package lacks the Python module: $(cat "$E2E_DIR/deb.list")"
    # What the module needs besides the shared libraries.
    depends=$(dpkg-deb -f "$deb" Depends)
    case ", $depends," in
        *", python3,"* | *", python3 "*) ;;
        *) fail "the package does not depend on python3: $depends" ;;
    esac
    case "$depends" in *python3-numpy*) ;; *) fail "the package does not depend on python3-numpy: $depends" ;; esac
fi
grep -qE ' \./usr/share/man/man1/zelbo\.1(\.gz)?$' "$E2E_DIR/deb.list" ||
    fail "the package lacks the manual page: $(cat "$E2E_DIR/deb.list")"
[ "$(dpkg-deb -f "$deb" Package)" = zelbo ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0 ] || fail "package version"
echo "ok"
