#!/usr/bin/env bash
# zelmora-soak refuses arguments it cannot run as asked: exit 2 and a reason, never a run of
# nothing that passes or a run that never ends.
#   arguments_test.sh ZELMORA_SOAK
set -u
soak=$1
failures=0
checks=0

# ARGUMENTS | WANT_STATUS | WANT_OUTPUT_REGEX
cases=(
  "--seeds abc|2|--seeds takes a whole number from 1 to 1000000, not 'abc'"
  "--seeds -1|2|--seeds takes a whole number"
  "--seeds 0|2|--seeds takes a whole number"
  "--seeds 1000001|2|--seeds takes a whole number"
  "--seeds 3x|2|not '3x'"
  "--seeds +3|2|not '\\+3'"
  "--seeds 99999999999999999999999|2|--seeds takes a whole number"
  "--game-minutes 99999999999999|2|--game-minutes takes a whole number from 1 to 1440"
  "--game-minutes 0|2|--game-minutes takes a whole number"
  "--first-seed -5|2|--first-seed takes a whole number from 0"
  "--seeds|2|--seeds needs a value"
  "--seeds 1 --game-minutes|2|--game-minutes needs a value"
  "--minutes 3|2|unknown argument '--minutes'"
  "--seeds 2 --game-minutes 1|0|^2 passed, 0 failed$"
  "--seeds 1 --first-seed 7 --game-minutes 1|0|^1 passed, 0 failed$"
)
for case in "${cases[@]}"; do
  IFS='|' read -r args want_status want_regex <<<"$case"
  checks=$((checks + 1))
  # shellcheck disable=SC2086 # the arguments are split on purpose
  out=$(timeout 120 "$soak" $args 2>&1)
  status=$?
  if [[ $status -ne $want_status ]] || ! grep -qE -- "$want_regex" <<<"$out"; then
    echo "FAILED zelmora-soak $args: status $status (want $want_status), output:"
    sed 's/^/    /' <<<"$out"
    echo "    (want a line matching: $want_regex)"
    failures=$((failures + 1))
  fi
done

echo "soak arguments: $((checks - failures)) passed, $failures failed"
exit $((failures > 0))
