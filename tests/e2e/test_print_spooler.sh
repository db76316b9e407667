#!/usr/bin/env bash
# "D" without ZELBO_PRINTER: the report goes through the real print spooler.
# The test starts a CUPS scheduler of its own (its own socket and spool, the
# system's CUPS left alone) with a cups-pdf queue, so the job arrives as a
# PDF; pdftotext then shows the report's lines with their umlauts, on one
# page that the form feed ends.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "$1"

needed="cups printer-driver-cups-pdf cups-client poppler-utils"
have_tools() {
    command -v cupsd && command -v lpadmin && command -v lp && command -v pdftotext &&
        [ -x /usr/lib/cups/backend/cups-pdf ] && [ -e /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd ]
} >/dev/null 2>&1
if ! have_tools && [ "$(id -u)" = 0 ]; then
    echo "installing $needed"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $needed >/dev/null 2>&1 ||
        { apt-get update -qq >/dev/null 2>&1 &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $needed >/dev/null 2>&1; }
fi
if ! have_tools; then
    if [ "$(id -u)" = 0 ]; then
        echo "SKIP: needs $needed, which could not be installed"
    else
        echo "SKIP: needs $needed (not root, cannot install them)"
    fi
    exit 77
fi

# The scheduler runs its filters as the user lp, so its folder is readable.
CUPS=$(mktemp -d /tmp/zelbo-cups.XXXXXX)
chmod 755 "$CUPS"
mkdir -p "$CUPS/root/ppd" "$CUPS/spool/tmp" "$CUPS/cache" "$CUPS/state" "$CUPS/log" "$CUPS/bin"
chmod 1777 "$CUPS/spool/tmp"
cupsd_pid=""
stop_cups() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -rf "$CUPS"
}
trap 'stop_cups; e2e_cleanup' EXIT

cat > "$CUPS/root/cupsd.conf" <<CONF
Listen $CUPS/cups.sock
LogLevel info
Browsing Off
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat > "$CUPS/root/cups-files.conf" <<CONF
ServerRoot $CUPS/root
RequestRoot $CUPS/spool
TempDir $CUPS/spool/tmp
CacheDir $CUPS/cache
StateDir $CUPS/state
SystemGroup root
ErrorLog $CUPS/log/error_log
AccessLog $CUPS/log/access_log
PageLog $CUPS/log/page_log
CONF

# The queue's text filter: the texttopdf of CUPS writes fonts whose letters
# pdftotext cannot read back, so this queue makes PostScript itself (Courier
# in Latin-1), one page for every form feed, as a line printer does: text
# after the last form feed would stay in the printer.  cups-pdf turns the
# PostScript into the PDF.
cat > "$CUPS/bin/texttops-pages" <<'FILTER'
#!/bin/sh
iconv -f UTF-8 -t LATIN1 "${6:--}" | LC_ALL=C awk '
BEGIN {
  for (i = 1; i < 256; i++) code[sprintf("%c", i)] = i
  print "%!PS-Adobe-3.0"
  print "/Courier findfont dup length dict begin"
  print "  { 1 index /FID ne { def } { pop pop } ifelse } forall"
  print "  /Encoding ISOLatin1Encoding 256 array copy dup 45 /hyphen put def currentdict end"
  print "/CourierLatin1 exch definefont pop"
  print "/L { 30 y moveto show /y y 12 sub def } def"
  print "/P { /CourierLatin1 findfont 10 scalefont setfont /y 800 def } def"
  print "P"
}
function ps(s,   out, i, c, n) {
  out = ""
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1); n = code[c]
    if (c == "\\" || c == "(" || c == ")") out = out "\\" c
    else if (n < 32 || n > 126) out = out sprintf("\\%03o", n)
    else out = out c
  }
  return out
}
{
  gsub(/\r/, "")
  while ((k = index($0, "\f")) > 0) {
    if (k > 1) print "(" ps(substr($0, 1, k - 1)) ") L"
    print "showpage P"
    $0 = substr($0, k + 1)
  }
  print "(" ps($0) ") L"
}'
FILTER
chmod 755 "$CUPS/bin/texttops-pages"
sed "s|^\*% cupsFilter:.*|*cupsFilter2: \"text/plain application/postscript 0 $CUPS/bin/texttops-pages\"|" \
    /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd > "$CUPS/pdf.ppd"

cupsd -f -c "$CUPS/root/cupsd.conf" -s "$CUPS/root/cups-files.conf" > "$CUPS/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$CUPS/cups.sock"
_cups_running() { lpstat -r 2>/dev/null | grep -q "is running"; }
e2e_wait_until "the scheduler to answer" _cups_running
lpadmin -p ZELBOPDF -E -v cups-pdf:/ -P "$CUPS/pdf.ppd" 2>/dev/null || e2e_fail "the PDF queue cannot be set up"

# Where cups-pdf writes a job of this user.
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
home_word='${HOME}' user_word='${USER}'
out=${out:-/var/spool/cups-pdf/$user_word}
out=${out//"$home_word"/$home}
out=${out//"$user_word"/$(id -un)}
mkdir -p "$out"
touch "$E2E_DIR/before-printing"
sleep 1  # the PDF must be newer than the mark even on coarse file times

e2e_start 80 25
e2e_type "unset ZELBO_PRINTER; export CUPS_SERVER='$CUPS_SERVER' LPDEST=ZELBOPDF"
e2e_keys Enter
e2e_run_zelbo
e2e_reach_output_menu
screen_before=$(e2e_screen | sed -n '1,23p')
e2e_keys D
e2e_wait_for_text 24 1 " Druckausgabe !"
e2e_wait_for_text 24 1 "$E2E_MENU_PROMPT"
# The spooler wrote nothing over the screen.
[ "$(e2e_screen | sed -n '1,23p')" = "$screen_before" ] || e2e_fail "the screen changed while printing"

new_pdf() { find "$out" -maxdepth 1 -name '*.pdf' -newer "$E2E_DIR/before-printing" | head -n 1; }
_pdf_written() {
    local pdf
    pdf=$(new_pdf)
    [ -n "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1
}
E2E_TIMEOUT=60 e2e_wait_until "the PDF of the job in $out" _pdf_written
pdf=$(new_pdf)
trap 'rm -f "$pdf"; stop_cups; e2e_cleanup' EXIT
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages:[[:space:]]*//p')
[ "$pages" = 1 ] || e2e_fail "the printout has $pages pages, expected the one the form feed ends"
pdftotext -fixed 6 "$pdf" "$E2E_DIR/printout.txt"  # Courier 10 pt: 6 pt a character
# The page holds the printer variant line for line, in its columns: the
# PostScript page has a margin of five characters, and pdftotext leaves out
# blank lines at the top and blanks at the ends of lines.
comparable() {
    sed -e 's/[[:space:]]*$//' -e '/./,$!d' \
        -e 's/Datum : [0-9.]\{10\}  [0-9][0-9]:[0-9][0-9] Uhr/Datum : (time) Uhr/'
}
sed -e 's/|$//' -e '/^␌$/d' "$here/../reports/golden/printer_first.txt" | comparable > "$E2E_DIR/expected.txt"
tr -d '\f' < "$E2E_DIR/printout.txt" | sed 's/^     //' | comparable > "$E2E_DIR/printed.txt"
diff "$E2E_DIR/expected.txt" "$E2E_DIR/printed.txt" >&2 || e2e_fail "the printout is not the printer variant"
grep -q "Datum : $(date +%d.%m.%Y)" "$E2E_DIR/printout.txt" || e2e_fail "the printout is not dated today"
[ "$(tail -c 1 "$E2E_DIR/printout.txt" | od -An -c | tr -d ' ')" = '\f' ] || e2e_fail "the page does not end the text"

echo "a spooler that refuses the job: the message, then the menu with the design"
e2e_keys Q
e2e_wait_for_text 24 1 " Neue Berechnung"
e2e_keys N
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"
e2e_type "export LPDEST=ZELBO-NO-SUCH-QUEUE"
e2e_keys Enter
e2e_run_zelbo
e2e_reach_output_menu
e2e_keys D
e2e_wait_for_text 24 1 " Laufzeitfehler am Gerät - weiter mit beliebiger Taste"
e2e_keys x
e2e_wait_for_text 24 1 "$E2E_MENU_PROMPT"
[ "$(e2e_row 11)" = " Hohlleiterwellenlänge/2 .........(Schlitz-Stockung) :    19.88mm" ] || e2e_fail "the results are gone"
e2e_keys Q
e2e_wait_for_text 24 1 " Neue Berechnung"
e2e_keys N
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"
echo "ok"
