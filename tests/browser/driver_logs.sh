#!/usr/bin/env bash
# The driver compiled to WebAssembly under Node.js against the native driver: on every driver
# script of the suite and on a few scripts that fail or are wrong, the same standard output, the
# same standard error and the same exit status, byte for byte.
#   driver_logs.sh NATIVE_DRIVER WEB_DRIVER_JS SCRIPT_DIR
set -u
native=$1 web=$2 scripts=$3
if [[ ! -f $web ]]; then
  echo "no $web: build the browser edition's driver first (make web-driver)"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Scripts that end with status 1 and 2, and fractions at the edges of what the driver reads.
printf 'show Spiel\nexpect Spiel.Text7.Left 961\n' >"$work/failing_expect.zsim"
printf 'show Spiel\njump\n' >"$work/wrong_command.zsim"
printf 'random 0.5 1e-5\n' >"$work/fraction_with_exponent.zsim"
printf 'random 0.%0400d1\n' 0 >"$work/fraction_below_every_double.zsim"
printf 'random 0.%0315d1 .5 -0 0.1000000000000000055511151231257827021181583404541015625\nshow Spiel\nstart\nwait 20000\n' 0 \
  >"$work/fraction_edges_that_play.zsim"
printf 'random 0.99999999999999999999\n' >"$work/fraction_rounding_to_one.zsim"

failures=0 checks=0
for script in "$scripts"/*.zsim "$work"/*.zsim; do
  checks=$((checks + 1))
  "$native" "$script" >"$work/native.out" 2>"$work/native.err"
  native_status=$?
  node "$web" "$script" >"$work/web.out" 2>"$work/web.err"
  web_status=$?
  if [[ $native_status -ne $web_status ]] || ! cmp -s "$work/native.out" "$work/web.out" ||
     ! cmp -s "$work/native.err" "$work/web.err"; then
    failures=$((failures + 1))
    echo "DIFFERS ${script##*/}: status $native_status native, $web_status in Node.js"
    diff "$work/native.out" "$work/web.out" | head -5
    diff "$work/native.err" "$work/web.err" | head -5
  fi
done
echo "driver in Node.js: $((checks - failures)) of $checks scripts the same as natively"
((failures == 0))
