#!/usr/bin/env bash
# The real-window helpers (tests/support/lib.sh and the printing tests' game driver) can fail: each
# is given a window that is not there, an X server that is gone, tools that fail (/bin/false in
# place of the screenshot helper and xdotool) and tools that answer nothing (/bin/true), and
# must fail every time; on a window that is there it must do what it says, so that this test
# can fail too. The window is xev's, named like the program's windows.
#   helpers_fail_test.sh XSHOT
set -uo pipefail
xshot=$1
source "$(dirname "$0")/../print/game_driver.sh"
outdir=$work/out
mkdir -p "$outdir"
for tool in Xvfb xdotool xev; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done

start_xvfb 320x240x24 || exit 1
xev -name Zelmora -geometry 200x150+10+10 >/dev/null 2>&1 &
game_pid=$!  # wait_for_paused stops and goes on with this one
shown=$(find_window 200x150) || { echo "FAILED: xev's window did not appear"; exit 1; }
shot "$shown" shown.png || { echo "FAILED: no screenshot of xev's window"; exit 1; }
game=$shown  # the game driver's game window

# A display no X server serves.
dead=99
while [[ -e /tmp/.X11-unix/X$dead || -e /tmp/.X$dead-lock ]]; do dead=$((dead + 1)); done
# Tools that fail, and tools that succeed saying nothing.
mkdir -p "$work/failing" "$work/empty"
ln -s /bin/false "$work/failing/xdotool"
ln -s /bin/true "$work/empty/xdotool"
window_wait=1
gone_wait=1

# attempt CASE CALL: runs the call (with $W the window, $S its size and $P its screenshot) as
# the case has it, in a subshell of its own (need_window ends the shell it runs in).
attempt() {
  local case=$1 call=$2
  (
    W=$shown S=200x150 P=shown.png
    case $case in
      shown) ;;
      missing) W=0x3ffff1 S=123x45 P=missing.png game=$W ;;
      no-server) export DISPLAY=:$dead ;;
      failing) xshot=/bin/false PATH=$work/failing:$PATH ;;
      empty) xshot=/bin/true PATH=$work/empty:$PATH ;;
    esac
    eval "$call"
  ) >"$work/attempt.out" 2>&1
}

cases=(shown missing no-server failing empty)
# CALL | what it must do in each case above, in that order. '#ff00ff' shows nowhere in xev's
# window, so a count of it is 0 there: exactly what an empty answer used to read as.
rows=(
  'find_window $S                                        | ok   fail fail fail fail'
  'need_window found $S "the window"                     | ok   fail fail fail fail'
  'window_size $W                                        | ok   fail fail fail fail'
  'shown_windows                                         | ok   ok   fail fail fail'
  'window_gone $W                                        | fail ok   fail fail fail'
  'count $W 0,0,200,150 "#ff00ff"                        | ok   fail fail fail fail'
  'count_in $P 0,0,200,150 "#ff00ff"                     | ok   fail ok   fail fail'
  'shot $W look.png                                      | ok   fail fail fail fail'
  'wait_for $W 0,0,200,150 "#ff00ff" "==" 0 10           | ok   fail fail fail fail'
  'wait_for $W 0,0,200,150 "#ff00ff" "<" 1 10            | ok   fail fail fail fail'
  'wait_for_paused $W 0,0,200,150 "#ff00ff" "==" 0 10    | ok   fail fail fail fail'
  'wait_for_start_button $W                              | ok   fail fail fail fail'
  'message_box; (($? == 1))                              | ok   fail fail fail fail'
  'no_message_box 1                                      | ok   fail fail fail fail'
  'print_button_shown                                    | ok   fail fail fail fail'
)
# Where there is no window, the list of windows shown is empty, and rightly so; message_box
# says "none" with status 1 only while it sees the game window. count_in reads a file, not the
# X server.

for row in "${rows[@]}"; do
  call=$(sed 's/ *|.*//' <<<"$row")
  read -ra wanted <<<"${row#*|}"
  ((${#wanted[@]} == ${#cases[@]})) || { echo "FAILED: the row '$row' has no answer for every case"; exit 1; }
  for i in "${!cases[@]}"; do
    started=$(now_us)
    attempt "${cases[i]}" "$call" && got=ok || got=fail
    echo "$(( ($(now_us) - started) / 1000 )) ms ${cases[i]} $call" >>"$work/times"
    if [[ $got == "${wanted[i]}" ]]; then
      echo "ok: $call: ${cases[i]}: ${wanted[i]}"
    else
      echo "FAILED: $call: ${cases[i]}: $got where it must ${wanted[i]}; it said:"
      cat "$work/attempt.out"
      failures=$((failures + 1))
    fi
  done
done

# The number checks themselves.
for row in '12 < 13 ok' '12 == 12 ok' '13 < 13 fail' '- < 1 fail' 'x < 1 fail' '1.5 < 2 fail'; do
  read -r n op limit want <<<"$row"
  [[ $n == - ]] && n=
  compares "$n" "$op" "$limit" && got=ok || got=fail
  check "compares '$n' $op $limit: $want" test "$got" = "$want"
done

sort -rn "$work/times" | head -8
((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
