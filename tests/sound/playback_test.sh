#!/usr/bin/env bash
# The real program heard: a private PulseAudio server with a null sink, its monitor recorded
# with parec while the program runs on a private X server. The title sound must play from the
# start to its end (it plays on after the title window closes: the host owns it), and the game
# sound once the one-player picture is clicked; zelmora-sound-check compares the recording with
# the waves.
#   playback_test.sh ZELMORA XSHOT SOUND_CHECK TITLE_WAV GAME_WAV OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
sound_check=$3
title_wav=$4
game_wav=$5
outdir=$6
mkdir -p "$outdir"
for tool in pulseaudio pactl parec; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done
source "$(dirname "$0")/../support/lib.sh"

pulse_pid=
parec_pid=
stop() {  # stop PID: ends a process this script started and waits for it
  if [[ -n $1 ]]; then kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; fi
}
sound_cleanup() {
  stop "$game_pid"
  game_pid=
  stop "$parec_pid"
  stop "$pulse_pid"
  cleanup  # lib.sh: the X server and the work folder
}
trap sound_cleanup EXIT
trap 'exit 130' INT TERM

# --- A private sound server: its own home, runtime folder and socket, so that it works for
# root (which PulseAudio only warns about) and for anyone else, next to other tests.
pulse=$work/pulse
mkdir -p -m 700 "$pulse/home" "$pulse/runtime"
socket=$pulse/native
head -c 256 /dev/urandom >"$pulse/cookie"
printf 'autospawn = no\ndefault-server = unix:%s\ncookie-file = %s\n' "$socket" "$pulse/cookie" >"$pulse/client.conf"
export PULSE_CLIENTCONFIG=$pulse/client.conf PULSE_SERVER=unix:$socket
# No X display and a session bus that is not there: nothing for it to start or talk to.
env -u DISPLAY HOME="$pulse/home" XDG_RUNTIME_DIR="$pulse/runtime" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$pulse/no-bus" \
  pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --realtime=no --high-priority=no \
  --log-target=stderr -L "module-null-sink sink_name=nullsink rate=44100 channels=2" \
  -L "module-native-protocol-unix socket=$socket auth-cookie=$pulse/cookie" 2>"$work/pulseaudio.log" &
pulse_pid=$!
pulse_answers_or_ended() { pactl info >/dev/null 2>&1 || ! kill -0 "$pulse_pid" 2>/dev/null; }
wait_until 100 pulse_answers_or_ended || true
if ! pactl info >/dev/null 2>&1; then
  echo "FAILED: the private PulseAudio server did not answer"
  cat "$work/pulseaudio.log"
  exit 1
fi
pactl set-default-sink nullsink

rate=44100
bytes_per_second=$((rate * 2 * 2))
recording=$work/recording.raw
parec --device=nullsink.monitor --raw --format=s16le --channels=2 --rate=$rate --latency-msec=20 \
  >"$recording" 2>"$work/parec.log" &
parec_pid=$!

# recorded: how many seconds the recording holds now, which is the moment just passed; fails
# when there is no recording to measure.
recorded() {
  local n
  n=$(stat -c %s "$recording") && is_number "$n" || return 1
  awk -v n="$n" -v b=$bytes_per_second 'BEGIN { printf "%.3f", n / b }'
}
# holds SECONDS: the recording holds that much.
holds() {
  local now
  now=$(recorded) && awk -v now="$now" -v until="$1" 'BEGIN { exit !(now >= until) }'
}
# wait_recording SECONDS: until the recording holds that much, at most 40 s.
wait_recording() {
  wait_until 400 holds "$1" && return 0
  echo "FAILED: the recording stopped growing at $(recorded) s"
  exit 1
}

start_xvfb
# The null sink hands out its first block after up to two seconds; times are counted in
# recorded seconds from then on.
wait_recording 0.1

# The title sound plays as the title screen loads, before its window shows: its cause lies
# between the program's start and the moment its window is seen, however slow the machine.
started=$(recorded)
start_game "$zelmora"
need_window window 485x498 "the title window"
title_seen=$(recorded)
check "the start button appears" wait_for "$window" 168,432,190,63 '#000000' '<' 1000 150
clicked=$(recorded)
xdotool mousemove --window "$window" 263 463 click 1
title=$window
need_window window 510x498 "the game window"
check "the title window is gone" window_gone "$title"
check "the chooser asks 'Wie viele Spieler ?'" wait_for "$window" 64,88,305,49 '#ff8000' '>' 50

# The title sound is 17.2 s long and heard for 16.8 s, and it must start at the latest a second
# after its window is seen: choose once it is surely over, so that the two sounds stand apart in
# the recording, however late the program came up.
wait_recording "$(awk -v s="$title_seen" 'BEGIN { print s + 18.5 }')"
chosen=$(recorded)
xdotool mousemove --window "$window" 126 175 click 1
check "the chooser is gone after choosing one player" wait_for "$window" 64,88,305,49 '#ff8000' '==' 0
chooser_gone=$(recorded)
shot "$window" sound-one-player-chosen.png
# The game sound is 2.75 s long.
wait_recording "$(awk -v s="$chosen" 'BEGIN { print s + 3.5 }')"
check "the program is still running" kill -0 "$game_pid"
stop "$game_pid"
game_pid=
stop "$parec_pid"
parec_pid=
cp "$recording" "$outdir/sound-recording.raw"

echo "recorded seconds: program started $started, title seen $title_seen, start clicked $clicked," \
  "one player chosen $chosen, chooser gone $chooser_gone"
check "the recording matches the title and game sounds" \
  "$sound_check" "$recording" $rate 2 --sound title "$title_wav" "$started..$title_seen" 0.5 \
  --sound game "$game_wav" "$chosen..$chooser_gone" 0.3
if [[ -s $work/zelmora.err ]]; then
  echo "the program printed:"
  cat "$work/zelmora.err"
fi
echo "recording (s16le, 2 channels, $rate Hz): $outdir/sound-recording.raw"
if ((failures > 0)); then
  echo "PulseAudio printed:"
  cat "$work/pulseaudio.log"
  echo "parec printed:"
  cat "$work/parec.log"
fi
finish
