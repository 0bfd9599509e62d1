#!/usr/bin/env bash
# A whole session with the keyboard alone, in real windows: the title screen (Enter before the
# start button does nothing), the help screen with F1, Tab, Enter and Esc, the game through the
# player count and the start picture, every message box, the results, a restart, a second game
# for two players and the end button, which ends the program. The X server's own record of the
# device events proves that no pointer event was sent at all, and that the keys were seen.
#   keys_only_test.sh ZELMORA XSHOT XEVENTS OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
xevents=$3
outdir=$4
mkdir -p "$outdir"
source "$(dirname "$0")/../print/game_driver.sh"

recorder_pid=
extra_cleanup() {
  if [[ -n $recorder_pid ]]; then kill "$recorder_pid" 2>/dev/null || true; wait "$recorder_pid" 2>/dev/null || true; fi
}

start_xvfb
# Every key and pointer event the X server takes from now on, whoever sends it.
"$xevents" >"$work/events" 2>"$work/events.err" &
recorder_pid=$!
wait_until 100 grep -qx ready "$work/events" || { echo "FAILED: the event recorder did not start"; cat "$work/events.err"; exit 1; }

# key WINDOW KEYS...: the keys, typed into that window through the X server's test extension,
# as a keyboard types them (no event sent to a window directly). Without a window manager here,
# the window is given the keyboard focus first, as the desktop gives it to the window in front.
key() {
  local w=$1
  shift
  xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w" 2>/dev/null || true
  xdotool key --delay 60 "$@"
}

# mark_dots WINDOW X,Y,W: white dots of a focus mark's top edge, one pixel high.
mark_dots() { count "$1" "$2,1" '#ffffff'; }

start_game "$zelmora"
need_window title 485x498 "the title window"
start_button=168,432,190,63
key "$title" Return
check "Enter before the start button shows: the button was not there yet" \
  compares "$(count "$title" "$start_button" '#000000')" '>' 10000
wait_for_start_button "$title"
check "Enter before the start button did not start the game" test "$(shown_windows | grep -cx "$title")" -eq 1

# --- The help screen: F1, Tab to the topic "Steuerung", Enter, Shift+Tab, Esc.
key "$title" F1
need_window info 501x496 "the help window"
key_list=40,224,70,73       # the key list of page "Steuerung", white text
steuerung_mark=86,134,77    # 2 px out from "Steuerung" (1320, 2040 twips, 1095 x 375)
back_mark=414,110,69        # 2 px out from the back button (6240, 1680 twips, 975 x 735)
check "no focus mark before the keyboard moves the focus" compares "$(mark_dots "$info" "$steuerung_mark")" '==' 0
key "$info" Tab Tab Tab Tab Tab
check "five Tabs mark the fifth topic in reading order, 'Steuerung'" \
  wait_until 50 compares "$(mark_dots "$info" "$steuerung_mark")" '>' 20
shot "$info" gui-keys-help-mark.png
key "$info" Return
check "Enter shows its page" wait_for "$info" "$key_list" '#ffffff' '>' 30
key "$info" shift+Tab
check "Shift+Tab moves the mark back to the back button" \
  wait_until 50 compares "$(mark_dots "$info" "$back_mark")" '>' 20
check "and takes it off the topic" compares "$(mark_dots "$info" "$steuerung_mark")" '==' 0
key "$info" Escape
check "Esc closes the help screen" window_gone "$info"

# --- The game: Enter presses the title's start button.
key "$title" Return
need_window game 510x498 "the game window"
check "the title window is gone" window_gone "$title"
question=64,88,305,49       # "Wie viele Spieler ?" in orange, on the chooser
chooser_mark=38,142,176     # 2 px out from the one-player picture (600, 2160 twips in the window)
separator=126,441,5,30      # the two-player layout's separator line (1920 twips), grey
wait_for "$game" "$question" '#ff8000' '>' 50 || { echo "FAILED: no player-count choice"; exit 1; }
key "$game" Escape
check "Esc leaves the game screen alone" compares "$(count "$game" "$question" '#ff8000')" '>' 50
key "$game" Tab
check "Tab marks the one-player picture" wait_until 50 compares "$(mark_dots "$game" "$chooser_mark")" '>' 20
shot "$game" gui-keys-chooser-mark.png
key "$game" Return
check "Enter chooses one player" wait_until 50 compares "$(count "$game" "$question" '#ff8000')" '==' 0
check "the mark went with the chooser" compares "$(mark_dots "$game" "$chooser_mark")" '==' 0
# The start picture (1680, 5040 twips): Space presses it, the screen's default.
key "$game" space

# keys_to_results: answers every message box with Return until the results view stands.
keys_to_results() {
  local box status end answered=0
  end=$(deadline_after 2400)
  until passed "$end"; do
    box=$(message_box) && status=0 || status=$?
    ((status == 2)) && { echo "the game window is no longer seen" >&2; return 1; }
    if ((status == 0)); then
      answer "$box" || { echo "a message box did not go away" >&2; return 1; }
      answered=$((answered + 1))
      continue
    fi
    if ((answered >= 3)) && print_button_shown; then
      sleep 0.5
      message_box >/dev/null && status=0 || status=$?
      ((status == 1)) && print_button_shown && return 0
    fi
    sleep 0.2
  done
  echo "no results view ($answered message boxes answered)" >&2
  return 1
}
check "the game runs to its results, every box answered with Return" keys_to_results
shot "$game" gui-keys-results.png
key "$game" Return
check "Enter alone presses no result button" print_button_shown
# Shift+Tab from no focus marks the last button: the restart button.
key "$game" shift+Tab Return
check "Shift+Tab, Enter: the restart shows the chooser again" wait_for "$game" "$question" '#ff8000' '>' 50

# --- A second game for two players, chosen with 2, then the end button.
key "$game" 2
check "2 chooses two players" wait_for "$game" "$separator" '#404040' '>' 60
key "$game" Return
check "the two-player game runs to its results" keys_to_results
# Two players: the print button is disabled, so Tab marks the end button first.
key "$game" Tab Return
need_window credits 325x239 "the credits window"
status=0
end=$(deadline_after 300)
while kill -0 "$game_pid" 2>/dev/null && ! passed "$end"; do sleep 0.1; done
wait "$game_pid" || status=$?
game_pid=
check "the program ended by itself after the credits (status $status)" test "$status" -eq 0

# --- What the X server took from its devices all along.
kill "$recorder_pid"
wait "$recorder_pid" || true
recorder_pid=
read -r _ keys _ pointer < <(grep '^keys ' "$work/events") || true
check "the keys reached the X server ($keys events)" compares "${keys:-x}" '>' 40
check "no pointer event at all ($pointer)" compares "${pointer:-x}" '==' 0
finish
