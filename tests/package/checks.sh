# Named checks for the desktop scripts: each check runs on after a failure, so one run reports
# every check that failed; `checks_verdict` ends the script with their count.
#   source checks.sh; check NAME COMMAND...; ...; checks_verdict
failures=0

check() {  # check NAME COMMAND...
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failures=$((failures + 1)); fi
}

checks_verdict() {
  if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all checks passed"
}
