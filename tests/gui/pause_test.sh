#!/usr/bin/env bash
# Real-window test on a private X server: while a level runs, each way into the pause (P, Pause,
# minimising, the keyboard going elsewhere) and out (P, Pause, Return, keypad Enter). Paused,
# the window shows PAUSE over the game and nothing moves for 3 s, the level clock included;
# after it the game moves again. M mutes and unmutes, with a note that goes by itself.
#   pause_test.sh ZELMORA XSHOT XWM OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
xwm=$3
outdir=$4
mkdir -p "$outdir"
source "$(dirname "$0")/lib.sh"

# The overlay's title "PAUSE", white, in the middle of the 510 x 498 window; and the foot of the
# window where the mute note stands.
pause_title=150,140,210,70
note_area=180,440,150,58

focus() { timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# same_picture A.png B.png: the two screenshots are the same pixel for pixel.
same_picture() { cmp -s "$outdir/$1" "$outdir/$2"; }
# moving: two screenshots half a second apart differ (the falling objects, the clock).
moving() {
  shot "$window" moving-a.png && sleep 0.5 && shot "$window" moving-b.png && ! same_picture moving-a.png moving-b.png
}
# paused_shown: PAUSE stands over the game.
paused_shown() { compares "$(count "$window" "$pause_title" '#ffffff' 0)" '>' 150; }
# playing: no message box open (a crash or the clock may open one), no pause, things move.
playing() {
  answer_message_boxes 485x498 510x498
  ! paused_shown && moving
}

start_xvfb
start_game "$zelmora"
enter_game_screen
# One player, then the start picture; the intro leads into the level.
xdotool mousemove --window "$window" 126 175 click 1
sleep 0.3
xdotool mousemove --window "$window" 236 378 click 1
xdotool mousemove 1000 740
check "the level runs" wait_until 100 playing

go_in() {
  case $1 in
    P | Pause) focus "$window"; xdotool key "$1" ;;
    minimise) "$xwm" minimise "$window" ;;
    focus_loss) "$xwm" unfocus ;;
  esac
}
# back: what the player does to see the window again (nothing after a key).
back() {
  case $1 in
    minimise) "$xwm" restore "$window" ;;
  esac
  focus "$window"
}

# clang-format-like table: way in, way out.
cases=(
  "P P"
  "Pause Return"
  "minimise KP_Enter"
  "focus_loss Pause"
  "P Return"
  "minimise P"
)
for row in "${cases[@]}"; do
  read -r in out <<<"$row"
  name="$in-$out"
  check "$name: the level runs before" wait_until 150 playing
  go_in "$in"
  back "$in"
  check "$name: PAUSE shows after $in" wait_until 50 paused_shown
  # Coming back to the window leaves the game paused; 3 s later nothing has moved.
  shot "$window" "pause-$name-a.png"
  sleep 3
  shot "$window" "pause-$name-b.png"
  check "$name: nothing moved in 3 s paused, the level clock neither" \
    same_picture "pause-$name-a.png" "pause-$name-b.png"
  check "$name: still paused" paused_shown
  focus "$window"
  xdotool key "$out"
  check "$name: the game goes on after $out" wait_until 50 playing
done

# Keys other than the way out do nothing while paused: steering, fire, Tab, Esc.
check "the level runs before the keys test" wait_until 150 playing
focus "$window"
xdotool key p
check "PAUSE shows" wait_until 50 paused_shown
shot "$window" pause-keys-a.png
xdotool key --delay 60 Left Left Control_L a d q Tab Escape F1 1 2
sleep 0.5
shot "$window" pause-keys-b.png
check "steering, fire and the other keys do nothing while paused" same_picture pause-keys-a.png pause-keys-b.png
xdotool key p
check "the game goes on" wait_until 50 playing

# M: a note at the window's foot, gone after about 2 s; M again brings it once more. Looked at
# while paused, so that nothing else changes there (M acts while paused, and keeps the pause).
note_white() { count "$window" "$note_area" '#ffffff' 0; }
note_shows() { compares "$(note_white)" '>' $((base + 40)); }
note_gone() { compares "$(note_white)" '<=' $((base + 5)); }
focus "$window"
xdotool key p
check "PAUSE shows before M" wait_until 50 paused_shown
base=$(note_white) || base=
check "a count of the note area" is_number "$base"
for press in 1 2; do
  xdotool key m
  check "M shows its note ($press)" wait_until 10 note_shows
  shot "$window" "mute-note-$press.png"
  check "the note goes by itself ($press)" wait_until 40 note_gone
  check "M kept the pause ($press)" paused_shown
done
xdotool key Return
check "the game goes on after the notes" wait_until 50 playing

finish
