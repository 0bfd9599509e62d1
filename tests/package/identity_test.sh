#!/usr/bin/env bash
# The program as the desktop knows it: its window icon on the title, help and game windows and
# none on the credits, its X11 class matching the desktop entry; with an X server and a Wayland
# compositor both there it takes X11 and says nothing; with only a headless Wayland compositor
# (weston) it runs there under the desktop entry's name, the title window without a title bar;
# and on a compositor with a keyboard, held keys repeat with the delay and rate it announces.
#   identity_test.sh ZELMORA XSHOT XCLOSE DESKTOP_CHECK DESKTOP_ENTRY OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
xclose=$3
desktop_check=$4
desktop_entry=$5
outdir=$6
mkdir -p "$outdir"
source "$(dirname "$0")/../support/lib.sh"

weston_pid=
keyboard_weston_pid=
extra_cleanup() {
  local p
  for p in $weston_pid $keyboard_weston_pid; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  weston_pid=
  keyboard_weston_pid=
}

# icon_sizes WINDOW: the sizes of the window's _NET_WM_ICON images ("32x32 16x16"), or nothing.
icon_sizes() {
  xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | tr '\n' ' '
}

# wait_socket NAME LOG: waits up to 20 s for the compositor's socket, or ends the test.
wait_socket() {
  wait_until 200 test -S "$XDG_RUNTIME_DIR/$1" && return 0
  echo "weston did not start:"; cat "$2"
  exit 1
}

# start_weston: a headless Wayland compositor on a socket of its own; exports nothing.
start_weston() {
  wayland_socket=zelmora-test-$$
  weston --backend=headless-backend.so --socket="$wayland_socket" --idle-time=0 \
    --width=1024 --height=768 >"$work/weston.log" 2>&1 &
  weston_pid=$!
  wait_socket "$wayland_socket" "$work/weston.log"
}

start_xvfb 1024x768x24
start_weston

# --- X11 and Wayland both there, no platform named: X11, and not a word on the terminal.
env -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_socket" "$zelmora" \
  >"$work/zelmora.out" 2>"$work/zelmora.err" &
game_pid=$!
need_window title 485x498 "the title window, on X11 with a Wayland compositor there too"
check "the title window has the program icon (32x32): $(icon_sizes "$title")" \
  grep -qw 32x32 <<<"$(icon_sizes "$title")"
class=$(xprop -id "$title" WM_CLASS)
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
check "its X11 class ($class) matches the entry's StartupWMClass=$startup_class" \
  grep -qF "\"$startup_class\"" <<<"$class"
# (A missing sound server may be mentioned; nothing about platforms.)
check "the program said nothing of Wayland or platform plugins on the terminal" \
  bash -c "! grep -qiE 'wayland|platform|plugin' '$work/zelmora.err'"

# The help window from the title's info button, shown with the start button after 8 s.
check "the start and info buttons appear" wait_for "$title" 168,432,190,63 '#000000' '<' 1000 150
xdotool mousemove --window "$title" 24 472 click 1
need_window info 501x496 "the help window"
check "the help window has the program icon: $(icon_sizes "$info")" \
  grep -qw 32x32 <<<"$(icon_sizes "$info")"
xdotool windowraise "$title"
xdotool mousemove --window "$title" 263 463 click 1
need_window game 510x498 "the game window"
check "the game window has the program icon: $(icon_sizes "$game")" \
  grep -qw 32x32 <<<"$(icon_sizes "$game")"
"$xclose" "$game"
need_window credits 325x239 "the credits window"
check "the credits window has no icon" \
  grep -q 'not found' <<<"$(xprop -id "$credits" _NET_WM_ICON 2>&1)"
stop_game

# --- Three times the density asked for on a 1024x768 screen: the windows would not fit, so they
# come at 1x, and the centred title window starts on the screen.
QT_SCALE_FACTOR=3 start_game "$zelmora"
need_window title 485x498 "the title window at the largest factor that fits (1x)"
position=$(xdotool getwindowgeometry "$title" | awk '/Position/ { print $2 }')
check "its top-left corner is on the screen (at $position)" \
  awk -F, '{ exit !($1 >= 0 && $2 >= 0 && $1 < 1024 && $2 < 768) }' <<<"$position"
stop_game

# --- Only Wayland: the compositor sees the app id of the desktop entry; the title window, whose
# border has no buttons, comes without the toolkit's title bar (exactly its client area).
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_socket" WAYLAND_DEBUG=client \
  "$zelmora" >"$work/zelmora.out" 2>"$work/wayland.log" &
game_pid=$!
said() { grep -qF -- "$1" "$work/wayland.log"; }
said_or_ended() { said "$1" || ! kill -0 "$game_pid" 2>/dev/null; }
waited_for() {
  wait_until 200 said_or_ended "$1" || true
  said "$1"
}
check "on Wayland alone the program runs and shows the title window" waited_for 'set_title("Zelmora")'
check "its app id is the desktop entry's name" said 'set_app_id("de.marobel.Zelmora")'
check "the title window is exactly its client area, no title bar (485x498)" \
  waited_for 'set_window_geometry(0, 0, 485, 498)'
check "the program is still running" kill -0 "$game_pid"
stop_game
grep -v '^\[' "$work/wayland.log" >"$work/zelmora.err" || true

# --- Key repeat on Wayland: the headless compositor has no keyboard; weston on the private X
# server has the server's, and announces the repeat its configuration gives.
printf '[keyboard]\nrepeat-rate=25\nrepeat-delay=300\n' >"$work/weston.ini"
weston --backend=x11-backend.so --use-pixman --socket="$wayland_socket-keyboard" \
  --config="$work/weston.ini" --idle-time=0 >"$work/keyboard-weston.log" 2>&1 &
keyboard_weston_pid=$!
wait_socket "$wayland_socket-keyboard" "$work/keyboard-weston.log"
repeat=$(env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_socket-keyboard" \
  "$desktop_check" key-repeat 2>"$work/key-repeat.err") || true
check "held keys repeat as the compositor says, after 300 ms every 40 ms ($repeat)" \
  test "$repeat" = "repeat on wayland delay 300 interval 40"
[[ $repeat == "repeat on wayland delay 300 interval 40" ]] || head -c 3000 "$work/key-repeat.err"
finish
