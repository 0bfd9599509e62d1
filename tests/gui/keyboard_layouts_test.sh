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
source "$(dirname "$0")/../support/lib.sh"

start_xvfb
start_game "$zelmora"
enter_game_screen

check "player 2's keys on us, de, fr and ru" "$xkeys" layouts "$window" us de fr ru
finish
