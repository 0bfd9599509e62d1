#!/usr/bin/env bash
# The real program with no printer system at all: after a lost game the print button saves the
# score sheet as a PDF in the documents folder and says where in a message box; a second print
# makes a second file.
#   no_printer_test.sh ZELMORA XSHOT OUTDIR
set -euo pipefail

zelmora=$1
xshot=$2
outdir=$3
mkdir -p "$outdir"
rm -f "$outdir"/*.pdf "$outdir"/*.png

source "$(dirname "$0")/game_driver.sh"

# Its own home; the run-time folder is lib.sh's private one.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
mkdir -p "$XDG_CONFIG_HOME"
unset XDG_DOCUMENTS_DIR
# No printer system: lib.sh points CUPS_SERVER at a socket that nothing serves.
docs=$HOME/Documents

start_xvfb
start_game
play_to_results 100 || { cat "$work/zelmora.err"; exit 1; }
echo "results view after $SECONDS s, $boxes_answered message boxes"
"$xshot" "$game" --save "$outdir/results-view.png" >/dev/null
check "no documents folder before the print" test ! -e "$docs"

pdfs() { find "$docs" -maxdepth 1 -name 'Zelmora-Ergebnis-*.pdf' 2>/dev/null | sort; }

# --- First print.
started=$(date +%s%N)
click_print
box=$(wait_message_box 10) || true
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
check "a message box answers the print within 10 s (took ${elapsed_ms} ms)" test -n "$box"
[[ -n $box ]] || { cat "$work/zelmora.err"; exit 1; }
"$xshot" "$box" --save "$outdir/message-box.png" >/dev/null
mapfile -t made < <(pdfs)
check "one PDF in the documents folder" test "${#made[@]}" -eq 1
first=${made[0]:-}
check "its name has date and time" \
  grep -qE '/Zelmora-Ergebnis-[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\.pdf$' <<<"$first"
answer "$box"
check "the sheet is gone and the print button back after OK" print_button_shown

text=$(pdftotext "$first" - 2>/dev/null || true)
words=$(tr -s '[:space:]' ' ' <<<"$text")
echo "PDF text: $words"
check "the PDF holds 'Zelmora'" grep -qw 'Zelmora' <<<"$words"
check "the PDF holds 'Deine Punkte:'" grep -q 'Deine Punkte:' <<<"$words"
# Three crashes cost 300 points each and nothing was shot: the score is 0, -300, -600 or -900
# (a life lost to the clock costs no points).
check "the PDF holds the score" grep -qE '(^| )(0|-300|-600|-900)( |$)' <<<"$words"
cp "$first" "$outdir/first.pdf"
pdftoppm -r 96 -png -singlefile "$first" "$outdir/first-page"

# --- Second print: a second file, the first untouched.
click_print
box=$(wait_message_box 10) || true
check "a second message box" test -n "$box"
[[ -n $box ]] && answer "$box"
mapfile -t made < <(pdfs)
check "two PDFs now" test "${#made[@]}" -eq 2
check "the first PDF is unchanged" cmp -s "$first" "$outdir/first.pdf"

check "the program is still running" kill -0 "$game_pid"
# Painting off the GUI thread, or a print engine in trouble, would show here.
check "no warning about pictures, painters, threads or printing" \
  test -z "$(grep -iE 'pixmap|painter|picture|thread|print|cups' "$work/zelmora.err")"
finish
