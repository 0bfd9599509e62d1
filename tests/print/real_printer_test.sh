#!/usr/bin/env bash
# The real program prints on a real printer system: a private CUPS server (its own settings,
# spool, logs and socket in a temporary folder) with a cups-pdf printer as its default. After a
# lost game the print button must hand one job to CUPS without any dialog or message, the sheet
# at its true size top-left on the page, text as text; cups-pdf must then write its PDF. A job
# the printer refuses ends in a PDF in the documents folder and a message box. A printer system
# that stops answering keeps the game waiting at most 10 s, under the busy pointer, and the job
# given up on never prints, not even when the server goes on.
#   real_printer_test.sh ZELMORA XSHOT OUTDIR XCURSOR
# Exit 77 (skipped) when not root: cups-pdf runs only as root.
set -euo pipefail

zelmora=$1
xshot=$2
outdir=$3
xcursor=$4

if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: the cups-pdf printer runs only for a CUPS server started as root"
  exit 77
fi
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
for need in /usr/sbin/cupsd /usr/lib/cups/backend/cups-pdf "$ppd"; do
  [[ -e $need ]] || { echo "FAILED: $need is missing (scripts/install-deps installs it)"; exit 1; }
done
for tool in lpadmin lpstat cupsreject pdftotext pdfinfo pdftoppm Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done
mkdir -p "$outdir"
rm -f "$outdir"/*.pdf "$outdir"/*.png

source "$(dirname "$0")/game_driver.sh"
# The filters run as user lp and must reach the spool inside.
chmod 755 "$work"

cups=$work/cups
cupsd_pid=
system_out=
marker=$work/marker
extra_cleanup() {
  stop_game
  if [[ -n $cupsd_pid ]]; then kill "$cupsd_pid" 2>/dev/null || true; wait "$cupsd_pid" 2>/dev/null || true; fi
  # Without a private view of cups-pdf's settings its PDF went to the system's place: take back
  # what this test made there.
  if [[ -n $system_out && -d $system_out ]]; then
    find "$system_out" -maxdepth 1 -type f -newer "$marker" -name '*Zelmora*' -delete 2>/dev/null || true
  fi
}

# --- A private CUPS server.
mkdir -p "$cups"/{etc,spool/tmp,cache,state,log} "$work/pdf"
cat >"$cups/etc/cups-files.conf" <<EOF
ServerRoot $cups/etc
ServerBin /usr/lib/cups
DataDir /usr/share/cups
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/printcap
SystemGroup root
Sandboxing Relaxed
EOF
cat >"$cups/etc/cupsd.conf" <<EOF
Listen $cups/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
# Keeps the document as the program sent it, to read its text.
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
# cups-pdf reads its settings from a fixed place; a mount namespace gives this server its own.
cat >"$work/cups-pdf.conf" <<EOF
Out $work/pdf/\${USER}
AnonDirName $work/pdf/anonymous
Spool $work/cups-pdf-spool
GSTmp $work/cups-pdf-spool
Log $cups/log
LogType 3
EOF
touch "$marker"
cupsd_cmd=(cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf")
if unshare -m --propagation private true 2>/dev/null; then
  unshare -m --propagation private sh -c \
    'mount --bind "$1" /etc/cups/cups-pdf.conf && shift && exec "$@"' sh \
    "$work/cups-pdf.conf" "${cupsd_cmd[@]}" >"$cups/log/cupsd.out" 2>&1 &
  pdf_out=$work/pdf/root
else
  "${cupsd_cmd[@]}" >"$cups/log/cupsd.out" 2>&1 &
  out=$(awk '$1 == "Out" { print $2 }' /etc/cups/cups-pdf.conf)
  out=${out:-'${HOME}/PDF'}
  out=${out//'${HOME}'/$(getent passwd root | cut -d: -f6)}
  pdf_out=${out//'${USER}'/root}
  system_out=$pdf_out
  echo "note: no mount namespace here; cups-pdf writes to its system place $pdf_out"
fi
cupsd_pid=$!
export CUPS_SERVER=$cups/cups.sock
cups_running() { lpstat -r 2>/dev/null | grep -q 'is running'; }
wait_until 100 cups_running || {
  echo "FAILED: the private CUPS server did not start"; cat "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null; exit 1;
}
lpadmin -p ZelmoraPDF -E -v cups-pdf:/ -P "$ppd" 2>/dev/null
# The machine-wide default of this server (lpoptions -d would only be the user's).
lpadmin -d ZelmoraPDF
check "the private server's default printer is ZelmoraPDF" grep -q 'ZelmoraPDF' <<<"$(lpstat -d)"

# --- The program, with its own home (its run-time folder is lib.sh's private one).
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
mkdir -p "$XDG_CONFIG_HOME"
unset XDG_DOCUMENTS_DIR

start_xvfb
start_game
play_to_results 100 || { cat "$work/zelmora.err"; exit 1; }
echo "results view after $SECONDS s, $boxes_answered message boxes"

started=$(date +%s%N)
click_print
# printForm returns when CUPS has the job; then the sheet goes and the button comes back.
back=
wait_until 50 print_button_shown && back=1
returned_ms=$((($(date +%s%N) - started) / 1000000))
check "the print returns and the button is back (after ${returned_ms} ms)" test -n "$back"
check "no message box: the print went to the printer" no_message_box 2
check "no PDF in the documents folder" test -z "$(find "$HOME" -name 'Zelmora-Ergebnis-*.pdf' 2>/dev/null)"

# --- The job at the printer.
completed=
job_completed() { completed=$(lpstat -W completed -o ZelmoraPDF 2>/dev/null) && [[ -n $completed ]]; }
wait_until 300 job_completed || true
echo "completed jobs: ${completed:-none}"
check "exactly one job, completed by ZelmoraPDF" test "$(grep -c '^ZelmoraPDF-' <<<"$completed")" -eq 1

# The document as the program handed it over.
sent=$(find "$cups/spool" -maxdepth 1 -name 'd*-001' | head -n 1)
check "CUPS kept the document it got" test -n "$sent"
if [[ -n $sent ]]; then
  cp "$sent" "$outdir/sent.pdf"
  pdfinfo "$sent" >"$work/sent.info" 2>&1 || true
  check "the document is a one-page PDF" grep -q '^Pages: *1$' "$work/sent.info"
  check "on the printer's paper, A4" grep -q '^Page size: *595.* x 842.*' "$work/sent.info"
  words=$(pdftotext "$sent" - 2>/dev/null | tr -s '[:space:]' ' ')
  echo "text sent: $words"
  check "it holds 'Deine Punkte:' as text" grep -q 'Deine Punkte:' <<<"$words"
  check "it holds the score as text" grep -qE '(^| )(0|-300|-600|-900)( |$)' <<<"$words"
  # True size: the sheet's "Zelmora" (Label14 at 2640, 360 twips) at 132, 18 points from the
  # top-left of the page, which is all printable on this printer.
  zelmora_at=$(pdftotext -bbox "$sent" - 2>/dev/null | sed -n 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)".*>Zelmora<.*/\1 \2/p' | head -n 1)
  echo "'Zelmora' at ${zelmora_at:-nowhere} points"
  check "'Zelmora' stands where 15 twips a pixel put it" \
    awk -v p="$zelmora_at" 'BEGIN { split(p, a, " "); exit !(p != "" && a[1] > 129 && a[1] < 135 && a[2] > 14 && a[2] < 24) }'
  pdftoppm -r 96 -png -singlefile "$sent" "$outdir/sent-page"
fi

# --- What cups-pdf made of it.
made=
pdf_made() { made=$(find "$pdf_out" -maxdepth 1 -type f -name '*.pdf' -newer "$marker" 2>/dev/null | head -n 1) && [[ -n $made ]]; }
wait_until 300 pdf_made || true
check "cups-pdf wrote a PDF" test -n "$made"
if [[ -n $made ]]; then
  echo "cups-pdf wrote $(basename "$made"), $(stat -c %s "$made") bytes"
  cp "$made" "$outdir/printed.pdf"
  check "its PDF has one page" grep -q '^Pages: *1$' <<<"$(pdfinfo "$made" 2>/dev/null)"
  pdftoppm -r 96 -png -singlefile "$made" "$outdir/printed-page" 2>/dev/null
fi

# --- The user's own paper for this printer (lpoptions, in the private home) goes before the
# printer's default.
lpoptions -p ZelmoraPDF -o media=Letter
click_print
check "no message box for the print on the user's paper" no_message_box 2
second=
second_sent() { second=$(find "$cups/spool" -maxdepth 1 -name 'd*-001' ! -name "$(basename "${sent:-none}")" | head -n 1) && [[ -n $second ]]; }
wait_until 100 second_sent || true
check "CUPS got a second document" test -n "$second"
if [[ -n $second ]]; then
  check "on the user's paper, Letter" grep -q '^Page size: *612.* x 792.*' <<<"$(pdfinfo "$second" 2>/dev/null)"
fi
lpoptions -p ZelmoraPDF -r media

# --- A printer that refuses jobs: CUPS says no when the job is handed over, and the PDF in the
# documents folder stands in, with a message box.
cupsreject -r "Papier fehlt" ZelmoraPDF
click_print
box=$(wait_message_box 10) || true
check "a message box follows a refused job" test -n "$box"
if [[ -n $box ]]; then
  "$xshot" "$box" --save "$outdir/refused-message-box.png" >/dev/null
  answer "$box"
fi
check "a PDF in the documents folder instead" \
  test "$(find "$HOME/Documents" -name 'Zelmora-Ergebnis-*.pdf' 2>/dev/null | wc -l)" -eq 1
check "no job added by the refused print" test "$(lpstat -W all -o ZelmoraPDF 2>/dev/null | grep -c '^ZelmoraPDF-')" -eq 2

# --- A printer system that stops answering, then goes on.
cupsaccept ZelmoraPDF
printed_before=$(find "$pdf_out" -maxdepth 1 -type f -name '*.pdf' -newer "$marker" | wc -l)
saved_before=$(find "$HOME/Documents" -name 'Zelmora-Ergebnis-*.pdf' | wc -l)
# The pointer over the game window as it is normally (the last click left it there).
pointer_normal=$("$xcursor")
kill -STOP "$cupsd_pid"
started=$(date +%s%N)
click_print
busy=
pointer_busy() {
  local pointer
  pointer=$("$xcursor" 2>/dev/null) && [[ -n $pointer && $pointer != "$pointer_normal" ]] && busy=$pointer
}
wait_until 80 pointer_busy || true
check "the busy pointer ($busy) replaces the normal one ($pointer_normal) while the game waits" test -n "$busy"
box=$(wait_message_box 20) || true
waited_ms=$((($(date +%s%N) - started) / 1000000))
check "a message box comes after at most 10 s and a little (took ${waited_ms} ms)" \
  test -n "$box" -a "$waited_ms" -ge 9500 -a "$waited_ms" -lt 15000
if [[ -n $box ]]; then
  "$xshot" "$box" --save "$outdir/stopped-message-box.png" >/dev/null
  answer "$box"
fi
check "the pointer is the normal one again" test "$("$xcursor")" = "$pointer_normal"
check "a PDF in the documents folder instead" \
  test "$(find "$HOME/Documents" -name 'Zelmora-Ergebnis-*.pdf' | wc -l)" -eq $((saved_before + 1))
kill -CONT "$cupsd_pid"
# The next print asks the printer afresh, and prints. It also goes after anything the server still
# had from the print given up on: once it is out, that has been dealt with.
click_print
check "the next print goes to the printer again, no message box" no_message_box 4
printed_now=
printed_all() {
  printed_now=$(find "$pdf_out" -maxdepth 1 -type f -name '*.pdf' -newer "$marker" | wc -l)
  ((printed_now > printed_before)) && [[ -z $(lpstat -o 2>/dev/null) ]]
}
wait_until 300 printed_all || true
check "no job left waiting at the printer" test -z "$(lpstat -o 2>/dev/null)"
check "the printer printed the new print and nothing of the one given up on" \
  test "$printed_now" -eq $((printed_before + 1))

check "the program is still running" kill -0 "$game_pid"
# Painting off the GUI thread, or a print engine in trouble, would show here.
check "no warning about pictures, painters, threads or printing" \
  test -z "$(grep -iE 'pixmap|painter|picture|thread|print|cups' "$work/zelmora.err")"
# The printer system's own account, for a failed run.
((failures == 0)) || tail -n 20 "$cups/log/error_log" 2>/dev/null || true
finish
