#!/usr/bin/env bash
# The score sheet the page prints beside the one the desktop program prints: the desktop's
# program, with no printer system, plays a lost one-player game on a private X server and saves
# its sheet as a PDF; then the page plays one in Chromium and its printed page is compared with it.
#   print_test.sh ZELMORA XSHOT SITE OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
site=$3
outdir=$4
mkdir -p "$outdir"
rm -f "$outdir"/*.pdf "$outdir"/*.ppm

source "$(dirname "$0")/../print/game_driver.sh"

# Its own home, so the sheet lands in a documents folder of its own; lib.sh points CUPS_SERVER
# at a socket nothing serves: no printer, the sheet is saved.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
mkdir -p "$XDG_CONFIG_HOME"
unset XDG_DOCUMENTS_DIR

start_xvfb
start_game
play_to_results 150 || { cat "$work/zelmora.err"; exit 1; }
click_print
box=$(wait_message_box 10) || true
check "the desktop program says where it saved the sheet" test -n "$box"
[[ -n $box ]] && answer "$box"
desktop_pdf=$(find "$HOME/Documents" -maxdepth 1 -name 'Zelmora-Ergebnis-*.pdf' 2>/dev/null | head -n 1)
check "the desktop's sheet is saved as a PDF" test -n "$desktop_pdf"
[[ -n $desktop_pdf ]] && cp "$desktop_pdf" "$outdir/desktop-sheet.pdf"

check "the page's printed sheet matches the desktop's" \
  node "$(dirname "$0")/playwright/print_test.js" "$site" "$outdir/desktop-sheet.pdf" "$outdir"
finish
