#!/usr/bin/env bash
# Without a display the program says so on one line of stderr and exits with status 1:
# no abort, no core dump.
#   no_display_test.sh ZELMORA
set -uo pipefail

zelmora=$1
source "$(dirname "$0")/../support/lib.sh"
listener=
extra_cleanup() { [[ -z $listener ]] || { kill "$listener" 2>/dev/null; wait "$listener" 2>/dev/null; }; }

run_case() {  # run_case NAME ENV-ASSIGNMENTS...
  local name=$1
  shift
  (cd "$work" && ulimit -c 0 && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" \
      "$zelmora" >"$work/out" 2>"$work/err" </dev/null)
  local status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [[ $status -eq 1 && $lines -eq 1 ]] && grep -q '^zelmora: kein Fenster möglich: ' "$work/err"; then
    echo "ok: $name: status 1, stderr: $(cat "$work/err")"
  else
    echo "FAILED: $name: status $status, $lines line(s) on stderr:"
    cat "$work/err"
    failures=$((failures + 1))
  fi
}

run_case "DISPLAY unset"
run_case "DISPLAY unset, xcb asked for" QT_QPA_PLATFORM=xcb
# A display number that no X server serves.
n=99
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
run_case "DISPLAY=:$n serves nothing" DISPLAY=:$n
run_case "DISPLAY=:$n serves nothing, xcb asked for" DISPLAY=:$n QT_QPA_PLATFORM=xcb

# A display that takes the connection and never answers: a listener on the abstract socket that
# the X library tries first for display :N, far above the numbers the X servers of the tests
# take. The program gives up after a few seconds; the timeout ends a program that hangs.
n=$((5000 + RANDOM % 1000))
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
perl -MIO::Socket::UNIX -e '
  my $server = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => "\0/tmp/.X11-unix/X$ARGV[0]", Listen => 5)
    or die "cannot listen: $!\n";
  print "listening\n";
  STDOUT->flush;
  my @clients;
  while (my $client = $server->accept) { push @clients, $client; }  # read nothing, answer nothing
' "$n" >"$work/listener.out" 2>&1 &
listener=$!
wait_until 100 test -s "$work/listener.out" || true
if grep -q '^listening$' "$work/listener.out"; then
  run_case "DISPLAY=:$n takes the connection and never answers" timeout 60 env DISPLAY=:$n
  run_case "DISPLAY=:$n never answers, xcb asked for" timeout 60 env DISPLAY=:$n QT_QPA_PLATFORM=xcb
  grep -q 'antwortet nicht' "$work/err" || { echo "FAILED: the line does not say the display does not answer"; failures=$((failures + 1)); }
else
  echo "FAILED: the silent display could not listen: $(cat "$work/listener.out")"
  failures=$((failures + 1))
fi

exit $((failures > 0))
