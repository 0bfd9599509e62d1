# Sourced by the printing tests: a private X server, the real program, and the way from the title
# screen to the results view of a lost one-player game, as a player gets there: click start,
# choose one player, click the start picture, then keep the rocket still and answer every
# message box until the print button shows. Reads nothing but the windows and their pixels.
#
# Needs: $zelmora and $xshot. Brings the shared real-window pieces (tests/support/lib.sh): $work,
# check, finish, and a cleanup that calls extra_cleanup where a test defines one.

source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
game=

# message_box: the id of a visible Zelmora window that is not the game window. Fails with
# status 1 when there is none, and with 2 when the answer says nothing: the X server does not
# answer, or the game window itself is not among the windows shown.
message_box() {
  local w list
  list=$(shown_windows) || return 2
  grep -qx "$game" <<<"$list" || { echo "the game window $game is not shown" >&2; return 2; }
  for w in $list; do
    if [[ $w != "$game" ]]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

# wait_message_box SECONDS: waits for a message box and prints its id; status as message_box.
wait_message_box() {
  local box status end
  end=$(deadline_after $(($1 * 10)))
  while :; do
    box=$(message_box) && { echo "$box"; return 0; }
    status=$?
    ((status == 1)) || return "$status"
    passed "$end" && return 1
    sleep 0.1
  done
}

# no_message_box SECONDS: true when for that long the game window shows and no message box
# does; one that comes is answered.
no_message_box() {
  local box status=0
  box=$(wait_message_box "$1") || status=$?
  if ((status == 0)); then
    echo "a message box came" >&2
    answer "$box" || true
  fi
  ((status == 1))
}

# answer BOX: presses Return in the box (its OK button has the focus) and waits until it is gone.
answer() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
  xdotool key Return
  window_gone "$1"
}

# Window pixels (twips / 15) of the print button Command1 (120, 6720, 1815 x 615 twips).
print_button=8,448,121,41
print_button_centre=(68 468)

# print_button_shown: the button covers the dark status bar where it stands.
print_button_shown() {
  local black
  black=$(count "$game" "$print_button" '#000000') && compares "$black" '<' 1500
}

# play_to_results LIMIT: from program start to the results view; sets $game. Gives up after
# LIMIT seconds of play.
play_to_results() {
  local limit=$1 title
  title=$(find_window 485x498) || { echo "the title window did not appear"; return 1; }
  # The start button (2520, 6480, 2850 x 945 twips) comes after four title ticks of 2 s.
  wait_for "$title" 168,432,190,63 '#000000' '<' 1000 150 || { echo "no start button"; return 1; }
  xdotool mousemove --window "$title" 263 463 click 1
  game=$(find_window 510x498) || { echo "the game window did not appear"; return 1; }
  sleep 0.5
  # One player (Frame2 240,840 + Image31 360,1320, 2580 x 945 twips), then the start picture
  # (Image14 1680,5040, 3735 x 1275 twips): their centres.
  xdotool mousemove --window "$game" 126 175 click 1
  sleep 0.5
  xdotool mousemove --window "$game" 236 378 click 1

  # Falling objects hit the rocket that stands still; each crash, and the level clock at 0, ask
  # for OK. The last lost life ends the game.
  local box status end
  end=$(deadline_after $((limit * 10)))
  boxes_answered=0
  until passed "$end"; do
    box=$(message_box) && status=0 || status=$?
    ((status == 2)) && { echo "the game window is no longer seen"; return 1; }
    if ((status == 0)); then
      sleep 0.2
      answer "$box" || { echo "a message box did not go away"; return 1; }
      boxes_answered=$((boxes_answered + 1))
      continue
    fi
    if ((boxes_answered >= 2)) && print_button_shown; then
      # The results view stands: nothing more comes.
      sleep 0.5
      message_box >/dev/null && status=0 || status=$?
      ((status == 1)) && print_button_shown && return 0
    fi
    sleep 0.2
  done
  echo "no game over within $limit s ($boxes_answered message boxes answered)"
  return 1
}

# click_print: the print button, with the mouse.
click_print() {
  xdotool mousemove --window "$game" "${print_button_centre[@]}" click 1
}
