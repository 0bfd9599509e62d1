#!/usr/bin/env bash
# The screens in the browser beside the desktop front end's windows at 1x: the help window shot
# from the desktop program on a private X server, then the page's windows compared in Chromium
# with it and with the desktop front end's offscreen renderings at the same moments.
#   screens_test.sh ZELMORA XSHOT MOMENTS_TOOL SITE OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
moments=$3
site=$4
outdir=$5
mkdir -p "$outdir"
source "$(dirname "$0")/../support/lib.sh"

start_xvfb
start_game "$zelmora"
need_window title 485x498 "the title window"
wait_for_start_button "$title"
xdotool mousemove --window "$title" 24 472 click 1
need_window help 501x496 "the help window"
# Drawn once its header picture is there.
check "the desktop's help window is drawn" wait_for "$help" 176,8,177,71 '#000000' '<' 9000
check "the desktop's help window is shot" shot "$help" desktop-help.png
check "the page's windows match the desktop's" \
  node "$(dirname "$0")/playwright/screens_test.js" "$site" "$moments" "$outdir/desktop-help.png" "$outdir"
finish
