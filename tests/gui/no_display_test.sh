#!/usr/bin/env bash
# Without a display the program says so on one line of stderr and exits with status 1:
# no abort, no core dump.
#   no_display_test.sh ZELMORA
set -uo pipefail

zelmora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work
failures=0

run_case() {  # run_case NAME ENV-ASSIGNMENTS...
  local name=$1
  shift
  (cd "$work" && ulimit -c 0 && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" \
      "$zelmora" >"$work/out" 2>"$work/err" </dev/null)
  local status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [[ $status -eq 1 && $lines -eq 1 ]] && grep -q '^zelmora: cannot open a window: ' "$work/err"; then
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

exit $((failures > 0))
