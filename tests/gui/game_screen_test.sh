#!/usr/bin/env bash
# Real-window test on a private X server: from the title screen's start button to the game
# screen, choose one player, click the start picture, steer and fire, and check what the windows
# show through screenshots.
#   game_screen_test.sh ZELMORA XSHOT OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
outdir=$3
mkdir -p "$outdir"
source "$(dirname "$0")/../support/lib.sh"

start_xvfb
start_game "$zelmora"
need_window window 485x498 "the title window"

# Places in window pixels (twips / 15).
question=64,88,305,49     # "Wie viele Spieler ?" in Frame2, orange
question_top=64,88,305,39 # the part of it no level banner reaches
level_label=16,448,49,17  # "Level:", blue
score_label=16,472,57,17  # "Punkte:", cyan
rocket=248,384,32,32      # rocket of player 1
rocket_moved=272,384,32,32
rocket_left_strip=248,384,24,32
# Where the shot of the moved rocket (3720 + 360 + 240 twips: x 288, 2 pixels wide) climbs
# between the start picture and the player banner, and past no falling object's stored place.
# Before the start nothing else moves there.
shot_column=285,214,8,118
shot_column_top=285,40,8,100  # above the banner, up to near the window's top

# focus WINDOW: gives it the keyboard. xdotool's --sync waits for good when the focus lands on
# another window of the program (seen on a loaded machine), so it is bounded.
focus() { timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# --- Title screen: a fixed dialog, centred on the 1024 x 768 screen.
check "the title window is centred" grep -q 'Position: 269,134' <<<"$(xdotool getwindowgeometry "$window")"
check "the title window is a tool window, not in the task bar" \
  grep -q '_NET_WM_WINDOW_TYPE_UTILITY' <<<"$(xprop -id "$window" _NET_WM_WINDOW_TYPE)"
check "the title greets with a green 'Willkommen'" wait_for "$window" 88,16,353,65 '#00ff00' '>' 200
# The start button (2520, 6480, 2850 x 945 twips) shows after four title ticks of 2 s.
check "the start button appears" wait_for "$window" 168,432,190,63 '#000000' '<' 1000 150
shot "$window" gui-title.png
xdotool mousemove --window "$window" 263 463 click 1
title=$window
need_window window 510x498 "the game window"
check "the title window is gone" window_gone "$title"

# --- Game screen: a normal window at its stored place.
geometry=$(xdotool getwindowgeometry "$window")
check "client area is 510 x 498" grep -q 'Geometry: 510x498' <<<"$geometry"
check "window stands at the stored place 140,40" grep -q 'Position: 140,40' <<<"$geometry"
check "the game window is a normal window" \
  grep -q '_NET_WM_WINDOW_TYPE_NORMAL' <<<"$(xprop -id "$window" _NET_WM_WINDOW_TYPE)"

check "the chooser asks 'Wie viele Spieler ?' in orange" wait_for "$window" "$question" '#ff8000' '>' 50
check "no rocket before the start" wait_for "$window" "$rocket" '#000000' '==' $((32 * 32))
shot "$window" gui-game-screen-chooser.png

# The one-player choice in Frame2 (240+360, 840+1320, 2580 x 945 twips): its centre.
xdotool mousemove --window "$window" 126 175 click 1
check "the chooser is gone after choosing one player" wait_for "$window" "$question" '#ff8000' '==' 0
shot "$window" gui-game-screen-one-player.png
# Looked at before the start, while nothing falls that could cross the question's place.
chosen=gui-game-screen-one-player.png
check "the question area holds no orange" test "$(count_in $chosen "$question" '#ff8000')" -eq 0
check "the question area is black" test "$(count_in $chosen "$question_top" '#000000' 8)" -eq $((305 * 39))

# Three presses of the Right arrow move the hidden rocket 3 x 120 twips (24 pixels) to the right,
# before the start as well: it shows there once the game starts. Steering before the start
# keeps the keys clear of the message box that a falling object's crash would open.
focus "$window"
xdotool key --delay 40 Right Right Right

# Ctrl fires before the game starts too: the shot climbs from the hidden rocket's middle, 16
# pixels a tenth of a second, and is gone after 25 ticks. Nothing falls before the start, so
# the shot is the only thing that can draw in its column; the program waits while each look is
# taken, so that the shot cannot pass a place unseen.
check "no shot flies before Ctrl" test "$(count "$window" "$shot_column" '#000000')" -eq $((8 * 118))
check "no shot flies above the banner before Ctrl" \
  test "$(count "$window" "$shot_column_top" '#000000')" -eq $((8 * 100))
focus "$window"
xdotool key Control_L
check "a shot climbs from the start picture to the banner after Ctrl" \
  wait_for_paused "$window" "$shot_column" '#000000' '<' $((8 * 118)) 50
shot "$window" gui-game-screen-shot.png
check "the shot climbs on above the banner" \
  wait_for_paused "$window" "$shot_column_top" '#000000' '<' $((8 * 100)) 100
check "the shot is gone at the top" wait_for "$window" "$shot_column_top" '#000000' '==' $((8 * 100)) 100
check "and nothing is left of it below" test "$(count "$window" "$shot_column" '#000000')" -eq $((8 * 118))

# The start picture Image14 (1680, 5040, 3735 x 1275 twips): its centre.
xdotool mousemove --window "$window" 236 378 click 1
# The rocket is a slim icon on black: enough of its 32 x 32 box is not black.
painted=$((32 * 32 - 60))
check "the rocket of player 1 is painted after the start, 24 pixels right of its first place" \
  wait_for "$window" "$rocket_moved" '#000000' '<' $painted
shot "$window" gui-game-screen-after-start.png

# Every check below looks at that one screenshot: the game moves on meanwhile.
after=gui-game-screen-after-start.png
check "the rocket is in the screenshot" test "$(count_in $after "$rocket_moved" '#000000')" -lt $painted
check "its first place is black" test "$(count_in $after "$rocket_left_strip" '#000000' 8)" -eq $((24 * 32))
check "'Level:' shows blue text" test "$(count_in $after "$level_label" '#0000ff')" -gt 15
check "'Punkte:' shows cyan text" test "$(count_in $after "$score_label" '#00ffff')" -gt 15

# A look at the running game, for people: banner and falling objects after the intro.
sleep 2
shot "$window" gui-game-screen-playing.png
check "the program is still running" kill -0 "$game_pid"
finish
