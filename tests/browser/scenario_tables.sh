#!/usr/bin/env bash
# The scenario tables compiled to WebAssembly under Node.js: every case the native tables hold
# runs there too and passes.
#   scenario_tables.sh NATIVE_TABLES WEB_TABLES_JS
set -u
native=$1 web=$2
if [[ ! -f $web ]]; then
  echo "no $web: build the browser edition's tables first (make web-driver)"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The cases, without the line where gtest_main names its own source file.
"$native" --gtest_list_tests | grep -v '^Running main()' >"$work/native.list" || exit 1
node "$web" --gtest_list_tests | grep -v '^Running main()' >"$work/web.list" || exit 1
if ! cmp -s "$work/native.list" "$work/web.list"; then
  echo "the tables in Node.js hold other cases than natively:"
  diff "$work/native.list" "$work/web.list" | head -20
  exit 1
fi
node "$web" --gtest_brief=1 >"$work/web.out" 2>&1
status=$?
cases=$(grep -c '^  ' "$work/native.list")
if ((status != 0)); then
  cat "$work/web.out"
  echo "tables in Node.js: failed (status $status)"
  exit 1
fi
echo "tables in Node.js: all $cases cases passed"
