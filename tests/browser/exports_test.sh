#!/usr/bin/env bash
# The page reaches the program only through the functions main.cpp marks EMSCRIPTEN_KEEPALIVE,
# which emcc exports without a list: every function the page calls is marked, and every marked
# one (and main) is on the built module, where Module.ccall finds it.
#   exports_test.sh MAIN_CPP PAGE_JS MODULE_JS
set -u
main=$1 page=$2 module=$3
if [[ ! -f $module ]]; then
  echo "no $module: build the page first (make web)"
  exit 1
fi
marked=$(grep -oE 'EMSCRIPTEN_KEEPALIVE[^(]*[^A-Za-z0-9_(]([A-Za-z_][A-Za-z0-9_]*)\(' "$main" |
         sed -E 's/.*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)\($/\1/' | sort -u)
called=$(grep -oE "'zelmora_[a-z_]+'" "$page" | tr -d "'" | sort -u)
failures=0
if [[ -z $marked || -z $called ]]; then
  echo "found no marked functions in $main or no calls in $page"
  exit 1
fi
for name in $called; do
  if ! grep -qx "$name" <<<"$marked"; then
    echo "FAIL the page calls $name, which main.cpp does not mark EMSCRIPTEN_KEEPALIVE"
    failures=$((failures + 1))
  fi
done
for name in main $marked; do
  if grep -qE "Module\[\"_$name\"\] *=" "$module"; then
    echo "ok   _$name is on the module"
  else
    echo "FAIL _$name is not on the module"
    failures=$((failures + 1))
  fi
done
echo "$(wc -w <<<"$marked") marked, $(wc -w <<<"$called") called by the page, $failures failed"
exit $((failures > 0))
