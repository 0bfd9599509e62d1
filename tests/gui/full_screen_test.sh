#!/usr/bin/env bash
# Real-window test on a private 1920 x 1080 X server: F11 and Alt+Return make a screen's window
# fill the screen with its content enlarged twice, centred on black, each pixel of the 1x window
# an exact 2 x 2 block; clicks reach the enlarged controls; the same key again gives back the
# window at its size and place.
#   full_screen_test.sh ZELMORA XSHOT OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
outdir=$3
mkdir -p "$outdir"
source "$(dirname "$0")/../support/lib.sh"

# focus WINDOW: gives it the keyboard, bounded (see game_screen_test.sh).
focus() { timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
# press WINDOW KEY: the key, with the window holding the keyboard.
press() { focus "$1"; xdotool key "$2"; }
# geometry_is WINDOW WxH X,Y: the window's client size and place.
geometry_is() {
  local g
  g=$(xdotool getwindowgeometry "$1" 2>/dev/null) || return 1
  grep -q "Geometry: $2" <<<"$g" && grep -q "Position: $3 " <<<"$g"
}
# enlarged_differs WINDOW-PNG SMALL-PNG X,Y: pixels of the 1x screenshot, enlarged twice at X,Y,
# that the full-screen screenshot does not show exactly.
enlarged_differs() {
  local out n
  out=$("$xshot" --file "$outdir/$1" --enlarged "$outdir/$2,2,$3") || return 1
  n=$(awk '$1 == "enlarged" { print $5 }' <<<"$out")
  is_number "$n" || return 1
  echo "$n"
}
# shows_enlarged SMALL-PNG BIG-PNG: a full-screen screenshot into BIG-PNG shows SMALL-PNG
# enlarged twice at 450,42 (the 510 x 498 game window centred on 1920 x 1080), pixel for pixel.
shows_enlarged() {
  shot "$window" "$2" && compares "$(enlarged_differs "$2" "$1" 450,42)" == 0
}
# black_around PNG LEFT TOP W H: every pixel of the 1920 x 1080 screenshot outside the enlarged
# content (LEFT,TOP W x H) is black.
black_around() {
  local png=$1 left=$2 top=$3 w=$4 h=$5 right bottom
  right=$((left + w))
  bottom=$((top + h))
  compares "$(count_in "$png" "0,0,$left,1080" '#000000' 0)" == $((left * 1080)) &&
    compares "$(count_in "$png" "$right,0,$((1920 - right)),1080" '#000000' 0)" == $(((1920 - right) * 1080)) &&
    compares "$(count_in "$png" "$left,0,$w,$top" '#000000' 0)" == $((w * top)) &&
    compares "$(count_in "$png" "$left,$bottom,$w,$((1080 - bottom))" '#000000' 0)" == $((w * (1080 - bottom)))
}

start_xvfb 1920x1080x24
start_game "$zelmora"
need_window title 485x498 "the title window"

# --- The title screen in full screen: 485 x 498 twice is 970 x 996, at 475,42.
press "$title" F11
check "F11: the title window fills the screen" wait_until 100 geometry_is "$title" 1920x1080 0,0
# The start button (168,432 190 x 63 at 1x) shows after four title ticks of 2 s; a click on its
# enlarged middle starts the game.
check "the start button appears enlarged" wait_for "$title" 811,906,380,126 '#000000' '<' 4000 150
shot "$title" full-screen-title.png || true
xdotool mousemove --window "$title" 1001 968 click 1
need_window window 510x498 "the game window"
check "the title window is gone" window_gone "$title"

# --- The game screen's player-count chooser stands still: the 1x window against full screen.
question=64,88,305,49  # "Wie viele Spieler ?", orange
check "the chooser asks in orange" wait_for "$window" "$question" '#ff8000' '>' 50
check "the game window stands at its place" geometry_is "$window" 510x498 140,40
check "1x screenshot" shot "$window" full-screen-1x.png
press "$window" F11
check "F11: the game window fills the screen" wait_until 100 geometry_is "$window" 1920x1080 0,0
# 510 x 498 twice is 1020 x 996, centred at 450,42. The screenshot is taken once the enlarged
# chooser shows.
check "the chooser shows enlarged" wait_for "$window" 578,218,610,98 '#ff8000' '>' 200
check "2x is the 1x window with each pixel a 2 x 2 block" \
  wait_until 100 shows_enlarged full-screen-1x.png full-screen-2x.png
check "black around the enlarged window" black_around full-screen-2x.png 450 42 1020 996

# A click on the enlarged one-player choice (1x centre 126,175) chooses it.
xdotool mousemove --window "$window" 702 392 click 1
check "the click in full screen chose: the chooser is gone" wait_for "$window" 578,218,610,98 '#ff8000' '==' 0

press "$window" F11
check "F11 again: the 1x window at its place" wait_until 100 geometry_is "$window" 510x498 140,40
check "the 1x window shows the game again, without the chooser" wait_for "$window" "$question" '#ff8000' '==' 0

# --- Alt+Return does the same.
check "1x screenshot after choosing" shot "$window" full-screen-1x-chosen.png
press "$window" alt+Return
check "Alt+Return: the game window fills the screen" wait_until 100 geometry_is "$window" 1920x1080 0,0
check "Alt+Return: 2x is the 1x window enlarged" \
  wait_until 100 shows_enlarged full-screen-1x-chosen.png full-screen-2x-chosen.png
press "$window" alt+Return
check "Alt+Return again: the 1x window at its place" wait_until 100 geometry_is "$window" 510x498 140,40

finish
