#!/usr/bin/env bash
# The print spooler that "D" starts holds nothing of the program's: a
# stand-in lp lists its open descriptors, and there are only the job on
# standard input and /dev/null for its output, none on the terminal; it
# cannot write over the page.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "$1"
command -v perl >/dev/null || { echo "SKIP: needs perl for the stand-in lp"; exit 77; }

mkdir "$E2E_DIR/bin"
cat > "$E2E_DIR/bin/lp" <<EOF
#!/usr/bin/perl
opendir(my \$d, "/proc/self/fd") or die;
my \$own = fileno(\$d);
my \$list = "";
for my \$fd (sort { \$a <=> \$b } grep { /^\\d+\$/ } readdir \$d) {
    next if \$fd == \$own;
    \$list .= "\$fd " . readlink("/proc/self/fd/\$fd") . "\\n";
}
closedir(\$d);
local \$/;
my \$job = <STDIN>;
open(my \$out, ">", "$E2E_DIR/descriptors") or die; print \$out \$list; close(\$out);
open(\$out, ">", "$E2E_DIR/job") or die; print \$out \$job; close(\$out);
print "written on the page?\\n";
print STDERR "written on the page?\\n";
EOF
chmod 755 "$E2E_DIR/bin/lp"

e2e_start 80 25
e2e_type "unset ZELBO_PRINTER; export PATH=\"$E2E_DIR/bin:\$PATH\""
e2e_keys Enter
e2e_run_zelbo
e2e_reach_output_menu
e2e_keys D
e2e_wait_for_text 24 1 " Druckausgabe !"
e2e_wait_for_text 24 1 "$E2E_MENU_PROMPT"
e2e_wait_until "the stand-in lp" test -s "$E2E_DIR/job"
e2e_screen | grep -qF "written on the page?" && e2e_fail "the spooler wrote on the page"

expected=$'0 /memfd:zelbo-print-job (deleted)\n1 /dev/null\n2 /dev/null'
actual=$(cat "$E2E_DIR/descriptors")
[ "$actual" = "$expected" ] || e2e_fail "the spooler holds other descriptors:
$actual"
grep -q "Datum : " "$E2E_DIR/job" || e2e_fail "the job is not the report"

e2e_keys Q
e2e_wait_for_text 24 1 " Neue Berechnung"
e2e_keys N
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"
e2e_check_terminal_restored
echo "ok"
