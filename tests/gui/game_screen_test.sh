#!/usr/bin/env bash
# Real-window test on a private X server: from the title screen's start button to the game
# screen, choose one player, click the start picture, steer, and check what the windows show
# through screenshots.
#   game_screen_test.sh ZELMORA XSHOT OUTDIR
set -euo pipefail

zelmora=$1
xshot=$2
outdir=$3
mkdir -p "$outdir"

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  if [[ -n $game_pid ]]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {  # check DESCRIPTION CONDITION...
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
display=$(tr -d '[:space:]' <"$work/display")
[[ -n $display ]] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$display
export QT_QPA_PLATFORM=xcb

"$zelmora" >"$work/zelmora.out" 2>"$work/zelmora.err" &
game_pid=$!

# find_window SIZE: the visible window named Zelmora of that client size, waiting up to 20 s.
find_window() {
  local w
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --name '^Zelmora$' 2>/dev/null); do
      if xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: $1\$"; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

window=$(find_window 485x498) || true
if [[ -z $window ]]; then
  echo "FAILED: the title window (485 x 498) did not appear"
  cat "$work/zelmora.err"
  exit 1
fi

# count RECT COLOUR [TOLERANCE]: pixels of the window now in RECT (x,y,w,h) near COLOUR.
count() {
  "$xshot" "$window" --count "$1,$2,${3:-40}" | awk '$1 == "count" { print $4 }'
}
# count_in PNG RECT COLOUR [TOLERANCE]: the same in a saved screenshot.
count_in() {
  "$xshot" --file "$outdir/$1" --count "$2,$3,${4:-40}" | awk '$1 == "count" { print $4 }'
}
shot() { "$xshot" "$window" --save "$outdir/$1" >/dev/null; }
# wait_for RECT COLOUR OP LIMIT: polls up to 10 s until the count compares as asked.
wait_for() {
  local n
  for _ in $(seq 100); do
    n=$(count "$1" "$2")
    if (( n $3 $4 )); then return 0; fi
    sleep 0.1
  done
  return 1
}

# The same, up to 15 s.
wait_for_long() {
  local n
  for _ in $(seq 150); do
    n=$(count "$1" "$2")
    if (( n $3 $4 )); then return 0; fi
    sleep 0.1
  done
  return 1
}

# Places in window pixels (twips / 15).
question=64,88,305,49     # "Wie viele Spieler ?" in Frame2, orange
question_top=64,88,305,39 # the part of it no level banner reaches
level_label=16,448,49,17  # "Level:", blue
score_label=16,472,57,17  # "Punkte:", cyan
rocket=248,384,32,32      # rocket of player 1
rocket_moved=272,384,32,32
rocket_left_strip=248,384,24,32

# --- Title screen: a fixed dialog, centred on the 1024 x 768 screen.
check "the title window is centred" grep -q 'Position: 269,134' <<<"$(xdotool getwindowgeometry "$window")"
check "the title window is a tool window, not in the task bar" \
  grep -q '_NET_WM_WINDOW_TYPE_UTILITY' <<<"$(xprop -id "$window" _NET_WM_WINDOW_TYPE)"
check "the title greets with a green 'Willkommen'" wait_for 88,16,353,65 '#00ff00' '>' 200
# The start button (2520, 6480, 2850 x 945 twips) shows after four title ticks of 2 s.
start_button=168,432,190,63
check "the start button appears" wait_for_long "$start_button" '#000000' '<' 1000
shot gui-title.png
xdotool mousemove --window "$window" 263 463 click 1
title=$window
window=$(find_window 510x498) || true
if [[ -z $window ]]; then
  echo "FAILED: the game window (510 x 498) did not appear"
  cat "$work/zelmora.err"
  exit 1
fi
check "the title window is gone" test -z "$(xdotool search --onlyvisible --name '^Zelmora$' | grep -x "$title")"

# --- Game screen: a normal window at its stored place.
geometry=$(xdotool getwindowgeometry "$window")
check "client area is 510 x 498" grep -q 'Geometry: 510x498' <<<"$geometry"
check "window stands at the stored place 140,40" grep -q 'Position: 140,40' <<<"$geometry"
check "the game window is a normal window" \
  grep -q '_NET_WM_WINDOW_TYPE_NORMAL' <<<"$(xprop -id "$window" _NET_WM_WINDOW_TYPE)"

check "the chooser asks 'Wie viele Spieler ?' in orange" wait_for "$question" '#ff8000' '>' 50
check "no rocket before the start" wait_for "$rocket" '#000000' '==' $((32 * 32))
shot gui-game-screen-chooser.png

# The one-player choice in Frame2 (240+360, 840+1320, 2580 x 945 twips): its centre.
xdotool mousemove --window "$window" 126 175 click 1
check "the chooser is gone after choosing one player" wait_for "$question" '#ff8000' '==' 0
shot gui-game-screen-one-player.png

# The start picture Image14 (1680, 5040, 3735 x 1275 twips): its centre.
xdotool mousemove --window "$window" 236 378 click 1
check "the rocket of player 1 is painted after the start" wait_for "$rocket" '#000000' '<' 100
shot gui-game-screen-after-start.png

# Every check below looks at that one screenshot: the game moves on meanwhile.
after=gui-game-screen-after-start.png
check "the rocket is in the screenshot" test "$(count_in $after "$rocket" '#000000')" -lt 100
check "'Level:' shows blue text" test "$(count_in $after "$level_label" '#0000ff')" -gt 15
check "'Punkte:' shows cyan text" test "$(count_in $after "$score_label" '#00ffff')" -gt 15
check "the question area holds no orange" test "$(count_in $after "$question" '#ff8000')" -eq 0
check "the question area is black" test "$(count_in $after "$question_top" '#000000' 8)" -eq $((305 * 39))

# Three presses of the Right arrow move the rocket 3 x 120 twips (24 pixels) to the right.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --delay 40 Right Right Right
check "the rocket stands 24 pixels further right after three Right keys" \
  wait_for "$rocket_moved" '#000000' '<' 100
moved=gui-game-screen-after-keys.png
shot $moved
check "its old place is black again" \
  test "$(count_in $moved "$rocket_left_strip" '#000000' 8)" -eq $((24 * 32))

# A look at the running game, for people: banner and falling objects after the intro.
sleep 2
shot gui-game-screen-playing.png
check "the program is still running" kill -0 "$game_pid"

if grep -qiE 'abort|segmentation|fatal' "$work/zelmora.err"; then
  echo "FAILED: the program reported:"; cat "$work/zelmora.err"
  failures=$((failures + 1))
fi

echo "screenshots in $outdir"
if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
