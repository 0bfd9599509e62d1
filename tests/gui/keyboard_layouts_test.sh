#!/usr/bin/env bash
# Player 2's keys on the keyboard layouts of players: A, D and Q steer and fire wherever the
# layout puts those letters, and on a layout without Latin letters the keys where the US layout
# has them do.
#   keyboard_layouts_test.sh ZELMORA XKEYS XSHOT OUTDIR
set -euo pipefail
zelmora=$1
xkeys=$2
xshot=$3
outdir=$4
mkdir -p "$outdir"
source "$(dirname "$0")/lib.sh"

start_xvfb
start_game "$zelmora"
need_window title 485x498 "the title window"
wait_for_start_button "$title"
xdotool mousemove --window "$title" 263 463 click 1
need_window window 510x498 "the game window"

check "player 2's keys on us, de, fr and ru" "$xkeys" layouts "$window" us de fr ru
finish
