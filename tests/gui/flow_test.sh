#!/usr/bin/env bash
# The whole program in real windows: the title screen, the help screen opened from it and left
# open, the game, its close box, the credits and the end, which closes the help screen too.
#   flow_test.sh ZELMORA XSHOT XCLOSE OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
xclose=$3
outdir=$4
mkdir -p "$outdir"
source "$(dirname "$0")/../support/lib.sh"

start_xvfb
start_game "$zelmora"
need_window title 485x498 "the title window"
check "the start and info buttons appear after 8 s" wait_for "$title" 168,432,190,63 '#000000' '<' 1000 150
shot "$title" gui-flow-title.png

# --- The help screen from the title's info button (120, 6840 twips).
xdotool mousemove --window "$title" 24 472 click 1
need_window info 501x496 "the help window"
position=$(xdotool getwindowgeometry "$info" | awk '/Position/ { print $2 }')
# Centred on the 1024 x 768 screen, give or take Qt's rounding: (1024 - 501) / 2, (768 - 496) / 2.
check "the help window is centred (at $position)" grep -qE '^26[12],13[567]$' <<<"$position"
check "the help window is a normal window" \
  grep -q '_NET_WM_WINDOW_TYPE_NORMAL' <<<"$(xprop -id "$info" _NET_WM_WINDOW_TYPE)"
key_list=40,224,70,73   # the key list of page "Steuerung", white text, left of the intro picture
themen=8,112,81,25      # "Themen:", green
check "'Themen:' is shown in green" wait_for "$info" "$themen" '#00ff00' '>' 20
check "no page is shown at first" test "$(count "$info" "$key_list" '#ffffff')" -eq 0
shot "$info" gui-flow-help-intro.png
# Every topic shows its page (a screenshot each, for people); "Steuerung" (1320, 2040 twips,
# 1095 x 375) comes last.
for topic in ziel:112,124 bildschirm:360,124 andere-infos:368,148 produktinfos:244,120 \
             zwei-spieler:244,144; do
  xdotool mousemove --window "$info" $(tr , " " <<<"${topic#*:}") click 1 && sleep 0.3
  shot "$info" "gui-flow-help-${topic%%:*}.png"
  check "page ${topic%%:*} covers the intro picture with its contents" \
    test "$(count "$info" 16,160,465,329 '#000000' 8)" -lt $((465 * 329 - 2000))
done
xdotool mousemove --window "$info" 124 148 click 1
check "the page 'Steuerung' shows its key list" wait_for "$info" "$key_list" '#ffffff' '>' 30
shot "$info" gui-flow-help-keys.png

# --- The title's start button opens the game; the help screen stays. With no window manager
# here, the player's click on a window that lies under another is a raise first.
xdotool windowraise "$title"
xdotool mousemove --window "$title" 263 463 click 1
need_window game 510x498 "the game window"
check "the title window is gone" window_gone "$title"
check "the help window is still open" xdotool getwindowname "$info"
# The game's info button (5880, 6000 twips) shows the same help screen, on the same page.
xdotool windowraise "$game"
xdotool mousemove --window "$game" 408 416 click 1
sleep 0.3
check "the help window came to the front, still one"  test "$(shown_windows | grep -cx "$info")" -eq 1
check "it still shows the key list" test "$(count "$info" "$key_list" '#ffffff')" -gt 30

# One player, start, a few keys.
xdotool mousemove --window "$game" 126 175 click 1
sleep 0.2
xdotool mousemove --window "$game" 236 378 click 1
sleep 0.5
xdotool windowfocus "$game" 2>/dev/null || true
xdotool key --delay 40 Left Left Control_L
shot "$game" gui-flow-game.png

# --- The close box: the game goes, the credits come and end the program.
answer_message_boxes 485x498 501x496 510x498
"$xclose" "$game"
need_window credits 325x239 "the credits window"
# The credits end the program after 2.5 s, and on a busy machine one screenshot can take longer
# than that. So the program is stopped while each look is taken and moves on only between
# looks (a timer that missed ticks meanwhile gets one late tick): no state goes unseen. Once
# the by-line has risen, the program stays stopped until the credits have been looked at.
risen=
end=$(deadline_after 200)
until passed "$end"; do
  kill -STOP "$game_pid" 2>/dev/null || break
  n=$(count "$credits" 16,104,121,120 '#ffff00' 2>/dev/null) || n=
  if compares "$n" '>' 20; then risen=1; break; fi
  kill -CONT "$game_pid" 2>/dev/null || true
  sleep 0.05
done
check "the by-line has risen in yellow" test -n "$risen"
shot "$credits" gui-flow-credits.png 2>/dev/null || echo "note: the credits ended before their screenshot"
check "the credits are borderless and not in the task bar" \
  grep -q '_NET_WM_STATE_SKIP_TASKBAR\|_NET_WM_WINDOW_TYPE_SPLASH\|_NET_WM_WINDOW_TYPE_UTILITY\|_NET_WM_WINDOW_TYPE_DOCK\|_NET_WM_WINDOW_TYPE_TOOLTIP\|_NET_WM_WINDOW_TYPE_POPUP_MENU\|_NET_WM_WINDOW_TYPE_NOTIFICATION' \
  <<<"$(xprop -id "$credits" _NET_WM_WINDOW_TYPE _NET_WM_STATE 2>/dev/null)"
check "the credits show the title picture at the top" \
  test "$(count "$credits" 8,0,300,94 '#000000' 2>/dev/null || echo 99999)" -lt 20000
kill -CONT "$game_pid" 2>/dev/null || true
check "the game window is gone" window_gone "$game"

status=0
program_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
wait_until 100 program_ended || true
if kill -0 "$game_pid" 2>/dev/null; then
  echo "FAILED: the program did not end after the credits"
  failures=$((failures + 1))
else
  wait "$game_pid" || status=$?
  game_pid=
  check "the program ended with status 0" test "$status" -eq 0
  no_window_left() { local list; list=$(shown_windows) && [[ -z $list ]]; }
  check "no window of the program is left, the help window included" no_window_left
fi
finish
