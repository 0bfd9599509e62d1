#!/usr/bin/env bash
# Two players hold keys together on one real keyboard: the X server's own repeat (which repeats
# only the key pressed last, as release-and-press pairs) must not stall either rocket. Keys go
# through the X server's test extension; the rockets are followed in the window's pixels.
#   held_keys_test.sh ZELMORA XKEYS XSHOT OUTDIR
set -euo pipefail
zelmora=$1
xkeys=$2
xshot=$3
outdir=$4
mkdir -p "$outdir"
source "$(dirname "$0")/lib.sh"

start_xvfb
# What is checked is the order and spacing of key-downs, not the machine's speed: where allowed,
# the X server and the program go before other work on a busy machine.
raise_priority "$xvfb_pid"
start_game "$zelmora"
raise_priority "$game_pid"
need_window title 485x498 "the title window"
wait_for_start_button "$title"
xdotool mousemove --window "$title" 263 463 click 1
need_window window 510x498 "the game window"

raise_priority $$
check "held keys of both players repeat steadily" "$xkeys" hold "$window" 5
finish
