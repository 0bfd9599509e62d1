#!/usr/bin/env bash
# Real windows on a private X server against the offscreen renderings stored in tests/gui/screens,
# pixel for pixel and at the same size, at the moments where a screen stands still on its own:
# the title once its story is told (only the corner animations move then: each of their three
# frames is awaited), the help window and one of its pages, the game window's player-count
# chooser, its one-player choice and the results view of a game lost standing still, and the
# credits' last picture, which stands a tenth of a second before the program ends: the program is
# stopped the moment it has painted it, and shot while stopped. The pointer is moved off every
# window before each shot; the shots cover whole client areas, nothing is left out.
#   still_screens_test.sh ZELMORA XSHOT XHOLD SCREENS OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
xhold=$3
screens=$4
outdir=$5
mkdir -p "$outdir"
source "$(dirname "$0")/../support/lib.sh"

# pointer_away: the pointer on a corner of the screen that no window covers, so that no hover
# look or tooltip is in a shot.
pointer_away() { xdotool mousemove 1020 764; }

# stored_size NAME: the size of the stored rendering, WxH, from its PNG header.
stored_size() {
  local b
  read -ra b < <(od -An -v -tu1 -j16 -N8 "$screens/$1.png")
  echo "$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
}

# shows WINDOW SHOT NAME...: a screenshot of the window, saved as SHOT in the output folder, shows
# one of the stored renderings exactly and at its size; the one it shows is added to the list
# `seen`, the differing pixels of each are kept in `last`. One run of the screenshot helper
# grabs and compares, so that a busy machine still takes many looks.
seen=" "
last=
shows() {
  local window=$1 png=$2 name out size n args=()
  shift 2
  for name; do args+=(--enlarged "$screens/$name.png,1,0,0"); done
  last="no screenshot"
  out=$("$xshot" "$window" --save "$outdir/$png" "${args[@]}") || return 1
  size=$(awk '$1 == "size" { print $2 }' <<<"$out")
  last=
  for name; do
    n=$(awk -v f="$screens/$name.png" '$1 == "enlarged" && $2 == f { print $5 }' <<<"$out")
    is_number "$n" || { last="no comparison"; return 1; }
    [[ $size == "$(stored_size "$name")" ]] || n="size $size"
    last+="$name: $n differing; "
    if [[ $n == 0 ]]; then
      seen+="$name "
      return 0
    fi
  done
  return 1
}

# has_seen NAME...: each of them has been shown.
has_seen() {
  local name
  for name; do [[ $seen == *" $name "* ]] || return 1; done
}

# before_look: what is done before each screenshot of a wait; nothing unless set.
before_look() { :; }

# shows_each WINDOW SHOT NAME...: a new screenshot shows one of them, and all of them have been
# seen by now.
shows_each() {
  local window=$1 png=$2
  shift 2
  before_look
  shows "$window" "$png" "$@" || true
  has_seen "$@"
}

# still_check WHAT TENTHS WINDOW NAME...: waits (that many tenths of a second at the most) until
# the window has shown each stored rendering named; says what differed when it never did.
still_check() {
  local what=$1 tenths=$2 window=$3
  shift 3
  if wait_until "$tenths" shows_each "$window" "$1.png" "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what (seen:$seen; the last shot: $last)"
    failures=$((failures + 1))
  fi
}

start_xvfb
start_game "$zelmora"
pointer_away
need_window title 485x498 "the title window"

# --- The title: its story is told after 16 s; then each frame of the corner animations.
still_check "the title after its story, with each frame of the animations, as stored" 1200 "$title" \
  title-16400ms title-16200ms title-16300ms

# --- The help window from the title's info button, and its page "Steuerung".
xdotool mousemove --window "$title" 24 472 click 1
need_window help 501x496 "the help window"
pointer_away
still_check "the help window as stored" 200 "$help" help
xdotool mousemove --window "$help" 124 148 click 1  # "Steuerung"
pointer_away
still_check "the help page 'Steuerung' as stored" 200 "$help" help-page
xdotool mousemove --window "$help" 448 136 click 1  # "Zurück"
check "the help window closes" window_gone "$help"
pointer_away

# --- The game window: the chooser, the one-player choice, and a game lost standing still.
xdotool mousemove --window "$title" 263 463 click 1
need_window game 510x498 "the game window"
pointer_away
still_check "the player-count chooser as stored" 200 "$game" game-chooser
xdotool mousemove --window "$game" 126 175 click 1  # one player
pointer_away
still_check "the one-player choice as stored" 200 "$game" game-one-player
xdotool mousemove --window "$game" 236 378 click 1  # the start picture
pointer_away
# Nobody steers: the objects crash into the rocket until the lives are gone. Every box is answered
# as it comes; the results view then stands. An object that meets the rocket exactly at its left
# edge crashes twice in one tick, and on the last life the second crash puts its marker on the
# results view: a key without a function, pressed while no box is open, takes it off again.
before_look() {
  local swept=$boxes_swept
  answer_message_boxes 510x498 485x498 501x496
  if ((boxes_swept == swept)); then
    xdotool windowfocus "$game" 2>/dev/null || true
    xdotool key x 2>/dev/null || true
  fi
}
still_check "the results view of the lost game as stored" 1800 "$game" game-over
before_look() { :; }
check "the crashes and the game over asked (boxes answered: $boxes_swept)" test "$boxes_swept" -ge 4

# --- The credits' last picture (325 x 135, its height after the last step), held: the program is
# stopped as soon as it has painted it, shot, and let go to end. The end button leads there; a
# retry (the moment missed on a machine too busy to stop the program in that tenth of a second)
# starts the program again and leaves its title with Esc.
# held_credits: starts the holding tool, runs what leads to the credits, and waits for the hold.
held_credits() {
  local holder status=0
  "$xhold" "$game_pid" 325 135 30 >"$work/held" 2>"$work/hold.err" &
  holder=$!
  "$@"
  wait "$holder" || status=$?
  if ((status != 0)); then
    # What the screen showed instead, for the report.
    "$xshot" root --save "$outdir/credits-not-held-$attempt.png" >/dev/null 2>&1 || true
    echo "note: the credits' last picture was not held (attempt $attempt): $(cat "$work/hold.err")"
    return 1
  fi
  credits=$(cat "$work/held")
}
leave_game() { xdotool mousemove --window "$game" 220 468 click 1; pointer_away; }  # "Ende"
leave_title() {
  need_window title 485x498 "the title window"
  timeout 10 xdotool windowfocus --sync "$title" 2>/dev/null || xdotool windowfocus "$title"
  xdotool key Escape
}
attempt=1
held=
if held_credits leave_game; then held=1; fi
while [[ -z $held ]] && ((attempt < 3)); do
  attempt=$((attempt + 1))
  stop_game
  start_game "$zelmora"
  pointer_away
  if held_credits leave_title; then held=1; fi
done
check "the credits' last picture held (attempt $attempt)" test -n "$held"
if [[ -n $held ]]; then
  # The program stands; what it sent before it was stopped reaches the screen in a moment.
  still_check "the credits' last picture as stored" 50 "$credits" credits-2400ms
  kill -CONT "$game_pid"
  check "the program ends after the credits" wait_until 100 eval '! kill -0 "$game_pid" 2>/dev/null'
fi

finish
