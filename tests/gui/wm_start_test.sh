#!/usr/bin/env bash
# The title window shows when a window manager starts with the game: at the same moment (an
# .xinitrc's "openbox & zelmora", a kiosk's start), just after the title is up, just after the
# window manager has taken the screen, and with a window manager that loses each window's first
# map request (as openbox does when the request comes while it starts). Each start on a fresh X
# server; each time the title must be managed, at its centred place, and its pixels on the screen.
#   wm_start_test.sh ZELMORA XSHOT XLOSTMAP OUTDIR [RUNS-AT-THE-SAME-MOMENT]
set -euo pipefail
zelmora=$1
xshot=$2
xlostmap=$3
outdir=$4
together_runs=${5:-8}
mkdir -p "$outdir"
rm -f "$outdir"/*.png "$outdir"/*.txt
source "$(dirname "$0")/../support/lib.sh"

command -v openbox >/dev/null || { echo "FAILED: openbox is not installed (scripts/install-deps)"; exit 1; }

# The title's client area centred on the 1024x768 screen, and the window manager's frame (or the
# window itself where there is none) with its top-left corner there: what the title asks for.
readonly title_size=485x498 centred_place=269,134
# "Willkommen", bright green, stands in the title from its first frame on: some 4300 pixels.
readonly greeting='#00ff00' greeting_least=3000

# The window manager runs with a home of its own: nothing of the user's configuration or caches.
mkdir -p "$work/home"
wm_pid=
start_wm() {  # start_wm openbox | lostmap
  case $1 in
    openbox) HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
               openbox >"$work/wm.log" 2>&1 & ;;
    lostmap) "$xlostmap" >"$work/wm.log" 2>&1 & ;;
  esac
  wm_pid=$!
}
stop_wm() {
  if [[ -n $wm_pid ]]; then kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true; fi
  wm_pid=
}
extra_cleanup() { stop_wm; }

# openbox has taken the screen: it names itself on the root window.
wm_claimed_screen() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
lostmap_ready() { grep -qx ready "$work/wm.log"; }

# top_level WINDOW: the child of the root that holds the window (the frame a window manager made,
# or the window itself).
top_level() {
  local w=$1 info root parent
  while :; do
    info=$(xwininfo -children -id "$w" 2>/dev/null) || return 1
    root=$(awk '/Root window id:/ { print $4 }' <<<"$info")
    parent=$(awk '/Parent window id:/ { print $4 }' <<<"$info")
    [[ -n $root && -n $parent ]] || return 1
    [[ $parent == "$root" ]] && { echo "$w"; return 0; }
    w=$parent
  done
}
# place WINDOW: its top-left corner on the screen, X,Y.
place() {
  local at
  at=$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                                             END { if (x != "" && y != "") print x "," y }')
  [[ $at =~ ^-?[0-9]+,-?[0-9]+$ ]] || return 1
  echo "$at"
}
# managed WINDOW: a window manager has it in hand and shows it (ICCCM's WM_STATE Normal) in a
# frame of its own.
managed() {
  xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal' && [[ $(top_level "$1") != "$1" ]]
}
# greeting_on_screen WINDOW PNG: a screenshot of the whole screen shows the title's greeting inside
# the window's client area (seen on the screen, not in the window's own contents).
greeting_on_screen() {
  local at n
  at=$(place "$1") || return 1
  shot root "$2" || return 1
  n=$(count_in "$2" "$at,485,498" "$greeting") || return 1
  compares "$n" '>=' "$greeting_least"
}

# Where the title stands when a run fails: the window tree and the window manager's words.
record() {  # record NAME
  { xwininfo -root -tree 2>&1 || true; echo "--- window manager:"; cat "$work/wm.log"; } >"$outdir/$1.txt"
}

run() {  # run NAME MOMENT: MOMENT is together, wm_after_title, game_after_wm or lost_first_map
  local name=$1 moment=$2 title= frame
  rm -f "$work/bus-address"  # the last run's, which the new bus must not be taken for
  start_xvfb
  case $moment in
    together) start_wm openbox; start_game ;;
    wm_after_title)
      start_game
      need_window title "$title_size" "$name: the title window with no window manager yet"
      start_wm openbox
      ;;
    game_after_wm)
      start_wm openbox
      wait_until 200 wm_claimed_screen || echo "note: $name: openbox never named itself on the root"
      start_game
      ;;
    lost_first_map)
      start_wm lostmap
      wait_until 100 lostmap_ready || { echo "FAILED: $name: the window manager did not start"; cat "$work/wm.log"; exit 1; }
      start_game
      ;;
  esac
  title=$(find_window "$title_size") || title=
  check "$name: the title window is mapped and viewable" test -n "$title"
  if [[ -z $title ]]; then
    record "$name"
    shot root "$name.png" || true
  else
    if [[ $moment == lost_first_map ]]; then
      # The first request lost, the title showed because the game asked again.
      check "$name: the window manager lost the title's first map request" \
        grep -qx "lost $(printf '0x%x' "$title")" "$work/wm.log"
      frame=$title
    else
      check "$name: openbox manages the title window" wait_until 100 managed "$title"
      frame=$(top_level "$title") || frame=
    fi
    check "$name: the title stands at its centred place" test "$(place "$frame" || true)" == "$centred_place"
    check "$name: the title's greeting is on the screen" wait_until 100 greeting_on_screen "$title" "$name.png"
    check "$name: the game still runs" kill -0 "$game_pid"
  fi
  check "$name: the game reported no problem" \
    bash -c "! grep -qiE 'abort|segmentation|fatal|Sanitizer|runtime error' '$work/zelmora.err'"
  stop_game
  stop_wm
  stop_xvfb
}

for ((i = 1; i <= together_runs; ++i)); do run "together-$i" together; done
for moment in wm_after_title game_after_wm lost_first_map; do
  for i in 1 2 3; do run "$moment-$i" "$moment"; done
done
finish
