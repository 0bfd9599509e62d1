#!/usr/bin/env bash
# The game's message boxes in real windows: a level is played standing still until its crashes
# and the game over have opened their boxes. Each box must lie centred on the playfield, be wide
# enough for its caption, belong to the game window (transient for it, a dialog, not in the task
# bar), hold the keyboard, and go on Enter, Space or Esc pressed on whatever has the keyboard.
#   message_boxes_test.sh ZELMORA XSHOT OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
outdir=$3
mkdir -p "$outdir"
source "$(dirname "$0")/../support/lib.sh"

start_xvfb
start_game "$zelmora"
enter_game_screen
game=$window
# One player, then the start picture; the rocket stands still, so objects crash into it.
xdotool mousemove --window "$game" 126 175 click 1
sleep 0.2
xdotool mousemove --window "$game" 236 378 click 1

# The playfield's middle on the screen: the playfield is the window's top left 432 x 440 pixels.
read -r gx gy < <(xdotool getwindowgeometry "$game" | awk -F'[ ,]+' '/Position/ { print $3, $4 }')
playfield_x=$((gx + 216))
playfield_y=$((gy + 220))

# a_box: the shown window named Zelmora that is none of the screens.
a_box() {
  local w
  for w in $(shown_windows); do
    [[ $w == "$game" ]] && continue
    case $(window_size "$w") in 510x498 | 485x498 | 501x496 | 325x239 | '') continue ;; esac
    echo "$w"
    return 0
  done
  return 1
}
box_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$box" ]]; }
near() { (( ($1 - $2) * ($1 - $2) <= 4 )); }

keys=(Return space Escape KP_Enter)
seen=0
end=$(deadline_after 1800)
while ((seen < 4)) && ! passed "$end"; do
  box=$(a_box) || { sleep 0.1; continue; }
  seen=$((seen + 1))
  key=${keys[$(((seen - 1) % ${#keys[@]}))]}
  read -r bx by < <(xdotool getwindowgeometry "$box" | awk -F'[ ,]+' '/Position/ { print $3, $4 }')
  size=$(window_size "$box")
  bw=${size%x*}
  bh=${size#*x}
  check "box $seen is centred on the playfield (middle $((bx + bw / 2)),$((by + bh / 2)), playfield $playfield_x,$playfield_y)" \
    eval 'near $((bx + bw / 2)) $playfield_x && near $((by + bh / 2)) $playfield_y'
  # "Zelmora" in a title bar's bold face takes some 60 pixels, the title bar's buttons and
  # borders up to 120 more; the game over box was 105 pixels wide.
  check "box $seen ($size) is wide enough for its caption" test "$bw" -ge 170
  props=$(xprop -id "$box" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE _NET_WM_STATE 2>/dev/null || true)
  check "box $seen is transient for the game window" \
    grep -q "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$game")\$" <<<"$props"
  check "box $seen is a dialog" grep -q '_NET_WM_WINDOW_TYPE_DIALOG' <<<"$props"
  check "box $seen stays out of the task bar" grep -q '_NET_WM_STATE_SKIP_TASKBAR' <<<"$props"
  check "box $seen has the keyboard" wait_until 50 box_has_focus
  # The keyboard given to the game window (as a window manager does on a click) comes back.
  xdotool windowfocus "$game" 2>/dev/null || true
  check "box $seen takes the keyboard back from the game window" wait_until 50 box_has_focus
  shot "$box" "gui-message-box-$seen.png" || true
  # The key goes to whatever has the keyboard: the box, as checked above.
  xdotool key "$key"
  check "box $seen goes on $key" window_gone "$box"
  # Play goes on at once: the keyboard is back with the game (or with the next box, when the
  # answer led straight to another message).
  back_to_game() {
    local focus
    focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [[ $focus == "$game" || $focus == "$(a_box)" ]]
  }
  check "after box $seen the game window has the keyboard" wait_until 50 back_to_game
done
check "four boxes came (three crashes and the game over), saw $seen" test "$seen" -eq 4
finish
