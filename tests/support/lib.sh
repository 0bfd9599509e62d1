# Shared pieces of the real-window tests and the benchmarks: a private session (runtime folder,
# bus, X server, no servers of the desktop's), the program under test, windows found by name and
# size, screenshots and pixel counts. Source it; set `outdir` and `xshot` first.
#
# Every helper that reads an answer from a tool fails when the tool fails, the window is gone
# or the answer is empty or no number: a check of the form "fewer than N" must never pass
# because nothing was seen. Waits run on a deadline of wall time, so the times named here hold
# on a busy machine too (one more look is always taken after a slow one).

work=$(mktemp -d)
xvfb_pid=
bus_pid=
game_pid=
failures=0
# How long a window may take to appear, and to go (seconds).
window_wait=20
gone_wait=10

# private_session DIR: nothing of a desktop session the tests run from reaches the programs
# they start. A private runtime folder (mode 0700) in DIR; no bus, display, sound or print
# server of the user's: each test starts its own, and a program that looks for one without
# being given it finds none and starts none.
private_session() {
  mkdir -p -m 700 "$1/runtime"
  export XDG_RUNTIME_DIR=$1/runtime
  unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY DISPLAY PULSE_SERVER PULSE_COOKIE \
    PULSE_RUNTIME_PATH PULSE_STATE_PATH CUPS_SERVER PRINTER LPDEST
  printf 'autospawn = no\n' >"$1/pulse-client.conf"
  export PULSE_CLIENTCONFIG=$1/pulse-client.conf
  export CUPS_SERVER=$1/no-cupsd.sock
}
private_session "$work"

# --- Deadlines, in microseconds of wall time.
now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "$((10#$t))"; }
# deadline_after TENTHS: the moment that many tenths of a second from now.
deadline_after() { echo $(($(now_us) + $1 * 100000)); }
# passed DEADLINE: true once the moment has come.
passed() { (($(now_us) >= $1)); }

# wait_until TENTHS COMMAND...: runs the command until it succeeds, for that many tenths of a
# second of wall time at the most.
wait_until() {
  local end
  end=$(deadline_after "$1")
  shift
  until "$@"; do
    passed "$end" && return 1
    sleep 0.1
  done
}

# is_number TEXT: a whole number, as the tools count; an empty answer is none.
is_number() { [[ $1 =~ ^-?[0-9]+$ ]]; }
# x_answers: the X server of $DISPLAY takes a question. A window search that finds nothing
# means "no such window" only when it does.
x_answers() { [[ $(xdotool getdisplaygeometry 2>/dev/null) =~ ^[0-9]+\ [0-9]+$ ]]; }
# shown_windows: the visible windows named Zelmora, one id a line; fails when the X server
# does not answer (an empty list then says nothing).
shown_windows() {
  x_answers || { echo "the X server on ${DISPLAY-no display} does not answer" >&2; return 1; }
  xdotool search --onlyvisible --name '^Zelmora$' 2>/dev/null || true
}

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
# told) and a private session bus; exports DISPLAY and the bus address, or fails. The server must
# answer a client before the test goes on: one that announced its display and then took no
# connection (seen once, with several tests starting servers at the same moment) is replaced by
# a new one.
# -noreset: an X server resets when its last client leaves, and a program that connects during
# the reset (after the readiness check's own client has left) is refused.
start_xvfb() {
  local screen=${1:-1024x768x24}
  shift || true
  local attempt display end
  for attempt in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    end=$(deadline_after 100)
    until [[ -s $work/display ]] || passed "$end"; do sleep 0.1; done
    display=$(tr -d '[:space:]' <"$work/display" 2>/dev/null)
    if [[ -n $display ]] && DISPLAY=:$display xdpyinfo >/dev/null 2>&1; then break; fi
    echo "note: the X server (attempt $attempt, display :${display:-none}) does not answer; its log:" >&2
    cat "$work/xvfb.log" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    display=
  done
  [[ -n $display ]] || { echo "FAILED: Xvfb did not start"; return 1; }
  export DISPLAY=:$display
  export QT_QPA_PLATFORM=xcb
  start_session_bus "$work" || { echo "FAILED: the session bus did not start"; cat "$work/bus.log"; return 1; }
}

# start_game [PROGRAM [ARGS...]]: runs the program ($zelmora unless told) in the background.
start_game() {
  (($#)) || set -- "$zelmora"
  "$@" >"$work/zelmora.out" 2>"$work/zelmora.err" &
  game_pid=$!
}

# window_size WINDOW: its client size, WxH; fails when the window is gone or the answer is none.
window_size() {
  local size
  size=$(xdotool getwindowgeometry "$1" 2>/dev/null | awk '/Geometry:/ { print $2 }') || return 1
  [[ $size =~ ^[0-9]+x[0-9]+$ ]] || return 1
  echo "$size"
}

# find_window SIZE [SECONDS]: the visible window named Zelmora of that client size, waiting up
# to $window_wait seconds unless told; at once gives up on an X server that does not answer.
find_window() {
  local w list end
  end=$(deadline_after $((${2:-$window_wait} * 10)))
  while :; do
    list=$(shown_windows) || return 1
    for w in $list; do
      if [[ $(window_size "$w") == "$1" ]]; then
        echo "$w"
        return 0
      fi
    done
    passed "$end" && return 1
    sleep 0.1
  done
}

# need_window VAR SIZE WHAT: sets VAR to the window or ends the test.
need_window() {
  local found
  found=$(find_window "$2") || true
  if [[ -z $found ]]; then
    echo "FAILED: $3 ($2) did not appear"
    cat "$work/zelmora.err" 2>/dev/null
    exit 1
  fi
  printf -v "$1" '%s' "$found"
}

# window_gone WINDOW: true once that window is no longer shown, waiting up to $gone_wait
# seconds; never true while the X server does not answer.
window_gone() {
  local list end
  end=$(deadline_after $((gone_wait * 10)))
  while :; do
    list=$(shown_windows) || return 1
    grep -qx "$1" <<<"$list" || return 0
    passed "$end" && return 1
    sleep 0.1
  done
}

# counted TOOL-ARGS...: the pixel count the screenshot helper answers; fails, saying why, when
# it fails (a window that is gone, an X server that died) or answers no number.
counted() {
  local out n
  if ! out=$("$xshot" "$@"); then
    echo "the screenshot helper failed: $xshot $*" >&2
    return 1
  fi
  n=$(awk '$1 == "count" { print $4 }' <<<"$out")
  is_number "$n" || { echo "the screenshot helper answered no count: '$out'" >&2; return 1; }
  echo "$n"
}
# count WINDOW X,Y,W,H COLOUR [TOLERANCE]: pixels of the window now in the rectangle near COLOUR.
count() { counted "$1" --count "$2,$3,${4:-40}"; }
# count_in PNG X,Y,W,H COLOUR [TOLERANCE]: the same in a saved screenshot.
count_in() { counted --file "$outdir/$1" --count "$2,$3,${4:-40}"; }
# shot WINDOW NAME.png: a screenshot into the output folder.
shot() { rm -f "$outdir/$2" && "$xshot" "$1" --save "$outdir/$2" >/dev/null && [[ -s $outdir/$2 ]]; }

# compares N OP LIMIT: N is a number and compares with LIMIT as OP (<, ==, >, ...) says.
compares() { is_number "$1" && (($1 $2 $3)); }

# wait_for WINDOW RECT COLOUR OP LIMIT [TENTHS]: looks (for 10 s unless told) until the count of
# COLOUR in RECT compares with LIMIT as OP says; fails at once when a look fails.
wait_for() {
  local n end
  end=$(deadline_after "${6:-100}")
  while :; do
    n=$(count "$1" "$2" "$3") || return 1
    compares "$n" "$4" "$5" && return 0
    passed "$end" && { echo "still $n after $((${6:-100} / 10)) s" >&2; return 1; }
    sleep 0.1
  done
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
  local n end looked
  end=$(deadline_after "${6:-100}")
  while :; do
    kill -STOP "$game_pid" 2>/dev/null || return 1
    n=$(count "$1" "$2" "$3") && looked=1 || looked=
    kill -CONT "$game_pid" 2>/dev/null || true
    [[ -n $looked ]] || return 1
    compares "$n" "$4" "$5" && return 0
    passed "$end" && return 1
    sleep 0.05
  done
}

# answer_box WINDOW: presses OK (Return) in that message box. The box goes on the press; xdotool
# may then send the release to the window that had the focus, not to the server, and the server
# would hold Return down and repeat it for good (seen: a hundred key events a second into the
# results view). A release of a key that is up is dropped by the server, so it is sent again.
answer_box() {
  xdotool windowfocus "$1" 2>/dev/null || true
  xdotool key --window "$1" Return 2>/dev/null || true
  xdotool keyup Return 2>/dev/null || true
}

# answer_message_boxes SIZE...: presses OK (Return) in every open message box of the program,
# which are the windows named Zelmora that are none of the screens' sizes given; counts them in
# boxes_swept.
boxes_swept=0
answer_message_boxes() {
  local w size
  for w in $(shown_windows); do
    size=$(window_size "$w") || continue
    case " $* " in *" $size "*) continue ;; esac
    answer_box "$w"
    boxes_swept=$((boxes_swept + 1))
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
