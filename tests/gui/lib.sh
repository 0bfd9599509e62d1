# Shared pieces of the real-window tests: a private X server, the program under test, windows
# found by name and size, screenshots and pixel counts. Source it; set `outdir` and `xshot` first.

work=$(mktemp -d)
xvfb_pid=
bus_pid=
game_pid=
failures=0

stop_game() {
  if [[ -n $game_pid ]]; then
    kill "$game_pid" 2>/dev/null || true
    kill -CONT "$game_pid" 2>/dev/null || true  # one stopped by wait_for_paused takes the signal too
    wait "$game_pid" 2>/dev/null || true
  fi
  game_pid=
}

stop_xvfb() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  xvfb_pid=
  if [[ -n $bus_pid ]]; then kill "$bus_pid" 2>/dev/null || true; wait "$bus_pid" 2>/dev/null || true; fi
  bus_pid=
}

# A test that starts more (a printer server, say) defines extra_cleanup to stop it.
cleanup() {
  if declare -F extra_cleanup >/dev/null; then extra_cleanup; fi
  stop_game
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

source "$(dirname "${BASH_SOURCE[0]}")/session_bus.sh"

# start_xvfb [WxHxDEPTH [XVFB-ARGS...]]: a private X server on a free display (1024x768x24 unless
# told) and a private session bus; exports DISPLAY and the bus address. The server must answer a
# client before the test goes on: one that announced its display and then took no connection
# (seen once, with several tests starting servers at the same moment) is replaced by a new one.
# -noreset: an X server resets when its last client leaves, and a program that connects during
# the reset (after the readiness check's own client has left) is refused.
start_xvfb() {
  local screen=${1:-1024x768x24}
  shift || true
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  local attempt display
  for attempt in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [[ -s $work/display ]] && break
      sleep 0.1
    done
    display=$(tr -d '[:space:]' <"$work/display" 2>/dev/null)
    if [[ -n $display ]] && DISPLAY=:$display xdpyinfo >/dev/null 2>&1; then break; fi
    echo "note: the X server (attempt $attempt, display :${display:-none}) does not answer; its log:"
    cat "$work/xvfb.log"
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    display=
  done
  [[ -n $display ]] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=:$display
  export QT_QPA_PLATFORM=xcb
  start_session_bus "$work" || { echo "the session bus did not start"; cat "$work/bus.log"; exit 1; }
}

# start_game [PROGRAM]: runs the program ($zelmora unless told) in the background.
start_game() {
  "${1:-$zelmora}" >"$work/zelmora.out" 2>"$work/zelmora.err" &
  game_pid=$!
}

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

# need_window VAR SIZE WHAT: sets VAR to the window or ends the test.
need_window() {
  local found
  found=$(find_window "$2") || true
  if [[ -z $found ]]; then
    echo "FAILED: $3 ($2) did not appear"
    cat "$work/zelmora.err"
    exit 1
  fi
  printf -v "$1" '%s' "$found"
}

# window_gone WINDOW: true once that window is no longer shown, waiting up to 10 s.
window_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Zelmora$' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}

# count WINDOW X,Y,W,H COLOUR [TOLERANCE]: pixels of the window now in the rectangle near COLOUR.
count() {
  "$xshot" "$1" --count "$2,$3,${4:-40}" | awk '$1 == "count" { print $4 }'
}
# count_in PNG X,Y,W,H COLOUR [TOLERANCE]: the same in a saved screenshot.
count_in() {
  "$xshot" --file "$outdir/$1" --count "$2,$3,${4:-40}" | awk '$1 == "count" { print $4 }'
}
# shot WINDOW NAME.png: a screenshot into the output folder.
shot() { "$xshot" "$1" --save "$outdir/$2" >/dev/null; }

# wait_for WINDOW RECT COLOUR OP LIMIT [TENTHS]: polls (10 s unless told) until the count of
# COLOUR in RECT compares with LIMIT as OP says.
wait_for() {
  local n
  for _ in $(seq "${6:-100}"); do
    n=$(count "$1" "$2" "$3")
    if (( n $4 $5 )); then return 0; fi
    sleep 0.1
  done
  return 1
}

# wait_for_start_button TITLE: the title's start button shows after four ticks of 2 s.
wait_for_start_button() {
  wait_for "$1" 168,432,190,63 '#000000' '<' 1000 150 || { echo "FAILED: no start button"; exit 1; }
}

# enter_game_screen: from the title window (set as $title) through its start button to the game
# window (set as $window), showing the player-count chooser.
enter_game_screen() {
  need_window title 485x498 "the title window"
  wait_for_start_button "$title"
  xdotool mousemove --window "$title" 263 463 click 1
  need_window window 510x498 "the game window"
}

# raise_priority PID: lets the process and its threads go before other work where that is
# allowed (as root: round-robin real-time scheduling, which the kernel caps below a whole core);
# for checks of the spacing of events that a busy machine would blur, not of how fast.
raise_priority() {
  if [[ $(id -u) -eq 0 ]]; then chrt -a -r -p 10 "$1" >/dev/null 2>&1 || true; fi
}

# wait_for_paused WINDOW RECT COLOUR OP LIMIT [TENTHS]: as wait_for, with the program stopped
# while each look is taken. It moves on only between looks (a timer that missed ticks gets one
# late tick), so something that passes quickly is seen however slow a screenshot is.
wait_for_paused() {
  local n
  for _ in $(seq "${6:-100}"); do
    kill -STOP "$game_pid" 2>/dev/null || return 1
    n=$(count "$1" "$2" "$3" 2>/dev/null || true)
    kill -CONT "$game_pid" 2>/dev/null || true
    if [[ -n $n ]] && ((n $4 $5)); then return 0; fi
    sleep 0.05
  done
  return 1
}

# answer_message_boxes: presses OK (Return) in every open message box of the program, which
# are the windows named Zelmora that are none of the screens' sizes given.
answer_message_boxes() {
  local w geometry
  for w in $(xdotool search --onlyvisible --name '^Zelmora$' 2>/dev/null); do
    geometry=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ { print $2 }')
    case " $* " in *" $geometry "*) continue ;; esac
    xdotool key --window "$w" Return 2>/dev/null || true
  done
}

# finish: reports what the program printed on stderr and the result of all checks.
finish() {
  # Sanitizer builds report leaks, bad accesses and undefined behaviour on stderr.
  if grep -qiE 'abort|segmentation|fatal|Sanitizer|runtime error' "$work/zelmora.err"; then
    echo "FAILED: the program reported:"; head -c 20000 "$work/zelmora.err"
    failures=$((failures + 1))
  elif ((failures > 0)) && [[ -s $work/zelmora.err ]]; then
    echo "the program's stderr:"; head -c 5000 "$work/zelmora.err"
  fi
  echo "screenshots in $outdir"
  if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
  fi
}
