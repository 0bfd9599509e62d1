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
source "$(dirname "$0")/../support/lib.sh"

start_xvfb
# A busy desktop, made here so that the check does not hang on what else the machine does: two
# spinning processes, with the X server among them at normal priority. Preempted between the
# release and the press of a repeat, it gives them different time stamps, and the toolkit takes
# them for a real release and press. The program and this test's key driver go first where that
# is allowed: what is checked is the spacing of key-downs, not how fast the machine is.
spinners=()
extra_cleanup() { ((${#spinners[@]})) && kill "${spinners[@]}" 2>/dev/null; return 0; }
for _ in 1 2; do
  timeout 600 sh -c 'while :; do :; done' &
  spinners+=($!)
done
start_game "$zelmora"
raise_priority "$game_pid"
enter_game_screen

raise_priority $$
check "held keys of both players repeat steadily" "$xkeys" hold "$window" 5
finish
