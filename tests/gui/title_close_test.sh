#!/usr/bin/env bash
# Leaving from the title screen: the window manager's close on the title window, or Esc, before
# and after its start button appears, brings the credits and then the end of the program, as
# leaving the game does.
#   title_close_test.sh ZELMORA XSHOT XCLOSE OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
xclose=$3
outdir=$4
mkdir -p "$outdir"
source "$(dirname "$0")/../support/lib.sh"

start_xvfb
program_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
no_window_left() { local list; list=$(shown_windows) && [[ -z $list ]]; }

leave_by() {  # leave_by WAY WINDOW
  case $1 in
    close) "$xclose" "$2" ;;
    Escape)
      timeout 10 xdotool windowfocus --sync "$2" 2>/dev/null || xdotool windowfocus "$2"
      xdotool key Escape
      ;;
  esac
}

for row in "close before" "close after" "Escape before" "Escape after"; do
  read -r way when <<<"$row"
  start_game "$zelmora"
  need_window title 485x498 "the title window ($when the start button)"
  if [[ $when == after ]]; then
    wait_for_start_button "$title"
  else
    check "the start button is not shown yet" test "$(count "$title" 168,432,190,63 '#000000')" -gt 10000
  fi
  leave_by "$way" "$title"
  # The credits last 2.5 s: found by size while they run, their end awaited after.
  credits=$(find_window 325x239 10) || credits=
  check "$way $when the start button: the close brings the credits" test -n "$credits"
  check "$way $when the start button: the title window is gone" window_gone "$title"
  check "$way $when the start button: the game screen never opens" \
    test -z "$(for w in $(shown_windows); do [[ $(window_size "$w") == 510x498 ]] && echo "$w"; done)"
  wait_until 100 program_ended || true
  if program_ended; then
    status=0
    wait "$game_pid" || status=$?
    game_pid=
    check "$way $when the start button: the program ended with status 0" test "$status" -eq 0
    check "$way $when the start button: no window is left" no_window_left
  else
    echo "FAILED: $way $when the start button: the program did not end after the credits"
    failures=$((failures + 1))
    stop_game
  fi
done
finish
