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
source "$(dirname "$0")/../support/lib.sh"

# The overlay's title "PAUSE", white, in the middle of the 510 x 498 window; "Punkte:" in the
# status bar, cyan in play and darkened under the overlay; the top of the window where the mute
# note stands; the three result buttons, grey where the status bar is black in play.
pause_title=150,140,210,70
score_label=16,472,57,17
note_area=180,0,150,60
result_buttons=(8,448,121,41 160,448,121,41 320,448,121,41)

focus() { timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# box_open: a message box stands over the game (a crash came just then); it holds the game
# itself and takes the keys, so a way into the pause acts only once it is answered.
box_open() { (($(shown_windows | wc -l) > 1)); }
# same_picture A.png B.png: the two screenshots are the same pixel for pixel.
same_picture() { cmp -s "$outdir/$1" "$outdir/$2"; }
# moving: two screenshots half a second apart differ (the falling objects, the clock).
moving() {
  shot "$window" moving-a.png && sleep 0.5 && shot "$window" moving-b.png && ! same_picture moving-a.png moving-b.png
}
# paused_shown: PAUSE stands over the darkened game. A message box over the window would fool
# the colours (the screenshot holds what covers the window): none may be open.
paused_shown() {
  ! box_open && compares "$(count "$window" "$pause_title" '#ffffff' 0)" '>' 150 &&
    compares "$(count "$window" "$score_label" '#00ffff')" '==' 0
}
# results_shown: the game is over and its results stand in the status bar.
results_shown() {
  local button
  for button in "${result_buttons[@]}"; do compares "$(count "$window" "$button" '#000000')" '<' 1500 || return 1; done
}
# start_level: one player, then the start picture; the intro leads into the level.
start_level() {
  xdotool mousemove --window "$window" 126 175 click 1
  sleep 0.3
  xdotool mousemove --window "$window" 236 378 click 1
  xdotool mousemove 1000 740
}
# playing: no message box open (a crash or the clock may open one), no pause, things move in a
# level. A game lost meanwhile starts again (Neustart) with a new level.
playing() {
  answer_message_boxes 485x498 510x498
  if results_shown; then
    xdotool mousemove --window "$window" 380 468 click 1
    sleep 0.3
    start_level
  fi
  compares "$(count "$window" "$score_label" '#00ffff')" '>' 15 && ! paused_shown && moving
}

# going_on: after the pause, the overlay is gone and things move (or a crash's message box
# opened).
going_on() {
  ! paused_shown && { moving || [[ $(shown_windows | wc -l) -gt 1 ]]; }
}

# new_game: a fresh program in a level with all three lives, so that no game over comes in the
# few seconds of play each case takes.
new_game() {
  stop_game
  start_game "$zelmora"
  enter_game_screen
  start_level
}

start_xvfb

go_in() {
  case $1 in
    P | Pause) focus "$window"; xdotool key "$1" ;;
    minimise) "$xwm" minimise "$window" ;;
    focus_loss) "$xwm" unfocus ;;
  esac
}

# pause_by WAY: pauses that way and waits for PAUSE; tried again after a box that came first.
# A minimised window shows nothing: it comes back first. The keyboard comes back only once the
# pause is seen: its return at once would take back the focus loss before the window saw it.
pause_by() {
  local try
  for try in 1 2 3 4; do
    answer_message_boxes 485x498 510x498
    go_in "$1"
    [[ $1 != minimise ]] || "$xwm" restore "$window"
    wait_until 100 paused_shown && return 0
    box_open || return 1
  done
  return 1
}

# The table: way in, way out.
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
  new_game
  check "$name: the level runs before" wait_until 150 playing
  check "$name: PAUSE shows after $in" pause_by "$in"
  focus "$window"
  # Coming back to the window leaves the game paused; 3 s later nothing has moved.
  shot "$window" "pause-$name-a.png"
  sleep 3
  shot "$window" "pause-$name-b.png"
  check "$name: nothing moved in 3 s paused, the level clock neither" \
    same_picture "pause-$name-a.png" "pause-$name-b.png"
  check "$name: still paused" paused_shown
  focus "$window"
  xdotool key "$out"
  before=$failures
  check "$name: the game goes on after $out" wait_until 100 going_on
  ((failures == before)) || shot "$window" "pause-$name-after.png" || true
done

# Keys other than the way out do nothing while paused: steering, fire, Tab, Esc.
new_game
check "the level runs before the keys test" wait_until 150 playing
check "PAUSE shows" pause_by P
focus "$window"
shot "$window" pause-keys-a.png
xdotool key --delay 60 Left Left Control_L a d q Tab Escape F1 1 2
sleep 0.5
shot "$window" pause-keys-b.png
check "steering, fire and the other keys do nothing while paused" same_picture pause-keys-a.png pause-keys-b.png
xdotool key p
check "the game goes on" wait_until 100 going_on

# M: a note at the window's top, gone after about 2 s; M again brings it once more. Looked at
# while paused, so that nothing else changes there (M acts while paused, and keeps the pause).
new_game
check "the level runs before M" wait_until 150 playing
note_white() { count "$window" "$note_area" '#ffffff' 0; }
note_shows() { compares "$(note_white)" '>' $((base + 15)); }
note_gone() { compares "$(note_white)" '<=' $((base + 5)); }
check "PAUSE shows before M" pause_by P
focus "$window"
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
check "the game goes on after the notes" wait_until 100 going_on

# A crash's message box answered while the keyboard comes back late: for 2 s after the box no
# window has it (the game window's own request for it is undone at once each time, as on a busy
# desktop), then the game window gets it again. Not a pause: the player never left. Leaving after
# that pauses as ever.
box_window() {
  local w size
  for w in $(shown_windows); do
    size=$(window_size "$w") || continue
    [[ $size == 510x498 || $size == 485x498 ]] || { echo "$w"; return 0; }
  done
  return 1
}
box_gone() { ! box_open; }
not_paused() { ! paused_shown; }
new_game
check "late hand-back: the level runs before" wait_until 150 playing
check "late hand-back: a crash asks" wait_until 900 box_open
box=$(box_window) || box=
focus "$box"
"$xwm" keep-away "$window" 2000 >"$work/taken-back" &
away_pid=$!
# The box is answered only once the keyboard is off the game window: the game then asks for it.
keyboard_away() { grep -q '^away$' "$work/taken-back"; }
check "late hand-back: the keyboard is away" wait_until 100 keyboard_away
xdotool key --window "$box" Return 2>/dev/null || true
xdotool keyup Return 2>/dev/null || true
check "late hand-back: the box is answered" wait_until 50 box_gone
wait "$away_pid" || true
taken_back=$(tail -n 1 "$work/taken-back")
check "late hand-back: the game window asked for the keyboard back and was refused ($taken_back times)" \
  test "$taken_back" -ge 1
shot "$window" late-handback-away.png
check "late hand-back: no pause while the keyboard was away" not_paused
focus "$window"
check "late hand-back: the game goes on once the keyboard is back" wait_until 100 going_on
shot "$window" late-handback-back.png
check "late hand-back: still no pause" not_paused
# Leaving afterwards, once the player has stayed a moment with the game: a keyboard back for
# less than the window's grace is a busy desktop's shuffle, not the player's. A crash that asks
# meanwhile is answered first, and the player stays a moment again.
leave_after_a_moment() {
  local try
  for try in 1 2 3 4; do
    answer_message_boxes 485x498 510x498
    focus "$window"
    sleep 0.3
    go_in focus_loss
    wait_until 100 paused_shown && return 0
    box_open || return 1
  done
  return 1
}
check "late hand-back: leaving afterwards pauses" leave_after_a_moment

finish
