#!/usr/bin/env bash
# The scripted driver's contract: exit 0 when every expect held, 1 when one failed, 2 for a wrong
# script (naming the line), and its log and FAIL lines in their fixed form.
set -u
sim=$1
failures=0
checks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME WANT_STATUS WANT_OUTPUT_REGEX SCRIPT: the script comes on standard input ("-").
run() {
  local name=$1 want_status=$2 want_regex=$3 script=$4 out status
  checks=$((checks + 1))
  out=$(printf '%s\n' "$script" | "$sim" - 2>&1)
  status=$?
  if [[ $status -ne $want_status ]] || ! grep -qE -- "$want_regex" <<<"$out"; then
    echo "FAILED $name: status $status (want $want_status), output:"
    sed 's/^/    /' <<<"$out"
    echo "    (want a line matching: $want_regex)"
    failures=$((failures + 1))
  fi
}

run "passing script" 0 '^0 show Spiel$' 'show Spiel
expect Spiel.Loaded 1'
run "failing expect, number" 1 '^FAIL line 4: Spiel.Text7.Left expected 961 got 960$' '# comment

show Spiel
expect Spiel.Text7.Left 961'
run "failing expect, text" 1 '^FAIL line 2: Spiel.Label3.Caption expected "Level" got "Level:"$' 'show Spiel
expect Spiel.Label3.Caption "Level"'
run "failing range" 1 '^FAIL line 3: Program.Time expected 0..99 got 100$' 'show Spiel
wait 100
expect Program.Time 0..99'
run "range holds" 0 'show Spiel' 'show Spiel
expect Spiel.Text9.Text 55..60
expect Program.Ended 0..0'
run "later commands still run after a failed expect" 1 '^0 sound game$' 'show Spiel
expect Spiel.Loaded 0
click Spiel.Image31'
run "escaped quotes and backslashes" 0 'show Spiel' 'show Spiel
set Spiel.Label3.Caption "a \"b\" \\ c"
expect Spiel.Label3.Caption "a \"b\" \\ c"'
run "set runs no change handler, text read as number" 0 'show Spiel' 'show Spiel
set Spiel.Text12.Text "-7"
expect Spiel.Text12.Text -7'
run "ignored click" 0 '^0 ignored click Spiel.Command1$' 'show Spiel
click Spiel.Command1'
run "expect log in order" 1 '^FAIL line 4: log expected "0 load Spiel" got no such line after "0 show Spiel"$' 'show Spiel
expect log "0 show Spiel"
expect Program.LogLines 2
expect log "0 load Spiel"'
run "unknown command" 2 ':2: unknown command .jump.' 'show Spiel
jump 3'
run "unknown form" 2 ':1: unknown form .Spielx.' 'show Spielx'
run "unknown control" 2 ':1: unknown control .Spiel.Image99.' 'click Spiel.Image99'
run "unknown property" 2 ':1: unknown property' 'expect Spiel.Image1.Colour 3'
run "bad number" 2 ':1: bad number .12x.' 'expect Spiel.Image1.Left 12x'
run "bad wait" 2 ':1: bad milliseconds' 'wait soon'
run "negative wait" 2 ':1: a wait cannot go back' 'wait -5'
run "wait beyond a year" 2 ':1: a wait of more than a year' 'wait 31708800001'
run "place out of range" 2 ':1: Spiel.Image1.Top takes a number from -1000000000 to 1000000000' 'set Spiel.Image1.Top 2147483647'
run "bad fraction" 2 ':1: bad fraction .1.5.' 'random 0.5 1.5'
run "text for a number" 2 ':1: Spiel.Image1.Left takes a whole number' 'expect Spiel.Image1.Left "3"'
run "open quote" 2 ':1: text without closing quote' 'expect Spiel.Label1.Caption "Punkte:'
run "wrong script is refused before anything runs" 2 '^[^0-9]' 'show Spiel
wait 10
bogus'
checks=$((checks + 3))
out=$(printf 'show Spiel\nbogus\n' | "$sim" - 2>/dev/null)
if [[ -n $out ]]; then echo "FAILED: a wrong script ran commands: $out"; failures=$((failures + 1)); fi
"$sim" /nonexistent/script.zsim >/dev/null 2>&1
if [[ $? -ne 2 ]]; then echo "FAILED: a missing script file does not exit 2"; failures=$((failures + 1)); fi

# --- Bad input: refused with exit 2 and a reason, never run as something else -----------------
# NAME | STATUS | OUTPUT REGEX | SCRIPT as a printf format (raw bytes written as \ooo or \xHH)
bad_scripts=(
  "key code that wraps to Ctrl|2|:2: key code '4294967313' is not a virtual-key code \(1 to 254\)|show Spiel\nkey Spiel 4294967313\n"
  "negative key code that wraps to Right|2|:1: key code '-4294967257' is not a virtual-key code|key Spiel -4294967257\n"
  "key code 0|2|:1: key code '0' is not a virtual-key code|key Spiel 0\n"
  "key code 255|2|:1: key code '255' is not a virtual-key code|key Spiel 255\n"
  "highest key code|0|^0 show Spiel$|show Spiel\nkey Spiel 254\nkey Spiel 1\n"
  "a fall from the top limit stays at it|0|^0 show Spiel$|show Spiel\nset Spiel.Text2.Text -20000000\nset Spiel.Image6.Top 1000000000\nset Spiel.Timer2.Interval 1\nset Spiel.Timer2.Enabled 1\nwait 5000\nexpect Spiel.Image6.Top 1000000000\nexpect Spiel.Text2.Text -19995000\n"
  "a place near the limit saturates|0|^0 show Spiel$|show Spiel\nset Spiel.Text2.Text 7\nset Spiel.Image6.Top 999999990\nset Spiel.Timer2.Interval 100\nset Spiel.Timer2.Enabled 1\nwait 100\nexpect Spiel.Image6.Top 1000000000\n"
  "a shot climbs to the bottom limit and stays|0|^0 show Spiel$|show Spiel\nset Spiel.Text1.Text -1000000\nset Spiel.Image2.Top -999999000\nset Spiel.Timer1.Interval 1\nset Spiel.Timer1.Enabled 1\nwait 100\nexpect Spiel.Image2.Top -1000000000\n"
  "set beyond the limit|2|:1: Spiel.Image6.Top takes a number from -1000000000 to 1000000000|set Spiel.Image6.Top -1000000001\n"
  "a year's wait at interval 1|2|:6: a wait that runs timers at more than 1000000 moments|show Spiel\nset Spiel.Text1.Text -1000000000000\nset Spiel.Image2.Left -1000000\nset Spiel.Timer1.Interval 1\nset Spiel.Timer1.Enabled 1\nwait 31622400000\n"
  "a day's wait at the shot's own pace|0|^0 show Spiel$|show Spiel\nset Spiel.Text1.Text -1000000000000\nset Spiel.Image2.Left -1000000\nset Spiel.Timer1.Enabled 1\nwait 86400000\nexpect Program.Time 86400000\nexpect Spiel.Text1.Text -999999136000\nexpect Spiel.Image2.Top -207354480\n"
  "escape and colour bytes in a message|2|:1: unknown form 'Spiel\\\\x1b\[31m'|show Spiel\033[31m\n"
  "NUL and DEL in a message|2|:1: unknown command 'ju\\\\x00mp\\\\x7f'|ju\000mp\177 3\n"
  "broken UTF-8 and a C1 control in a message|2|:1: unknown command 'x\\\\xff\\\\xc2\\\\x9by'|x\377\302\233y\n"
  "German letters pass as they are|2|:1: unknown form 'Spielä'|show Spielä\n"
  "control bytes in a FAIL line|1|^FAIL line 2: Spiel.Label3.Caption expected \"a\\\\x1bb\" got \"Level:\"$|show Spiel\nexpect Spiel.Label3.Caption \"a\033b\"\n"
  "a line of more than a MiB|2|:2: a line longer than 1048576 bytes|show Spiel\n# %01048577d\n"
  "a CRLF script|0|^0 show Spiel$|show Spiel\r\nexpect Spiel.Loaded 1\r\n"
  "the last line without a newline|1|^FAIL line 2|show Spiel\nexpect Spiel.Loaded 0"
)
raw_control_bytes() { LC_ALL=C grep -qaP '[\x00-\x09\x0b-\x1f\x7f]' "$1"; }
for case in "${bad_scripts[@]}"; do
  IFS='|' read -r name want_status want_regex format <<<"$case"
  checks=$((checks + 1))
  # shellcheck disable=SC2059 # the script is the format
  printf -- "$format" 0 >"$work/script"
  "$sim" - <"$work/script" >"$work/out" 2>&1
  status=$?
  if [[ $status -ne $want_status ]] || ! LC_ALL=C grep -qaE -- "$want_regex" "$work/out" ||
     raw_control_bytes "$work/out"; then
    echo "FAILED $name: status $status (want $want_status), output:"
    head -c 2000 "$work/out" | cat -v | sed 's/^/    /'
    echo "    (want a line matching: $want_regex, and no raw control byte)"
    failures=$((failures + 1))
  fi
done

# Scripts that cannot be read: NAME | OUTPUT REGEX | COMMAND (run with $sim set)
unreadable=(
  "a directory|^zelmora-sim: cannot read /: Is a directory$|\"\$sim\" /"
  "a file that fails to read|^zelmora-sim: cannot read /proc/self/mem: Input/output error$|\"\$sim\" /proc/self/mem"
  "closed standard input|^zelmora-sim: cannot read standard input: Bad file descriptor$|\"\$sim\" - <&-"
  "a missing file|^zelmora-sim: cannot read /nonexistent/x.zsim: No such file or directory$|\"\$sim\" /nonexistent/x.zsim"
)
for case in "${unreadable[@]}"; do
  IFS='|' read -r name want_regex command <<<"$case"
  checks=$((checks + 1))
  out=$(eval "$command" 2>&1)
  status=$?
  if [[ $status -ne 2 ]] || ! grep -qE -- "$want_regex" <<<"$out"; then
    echo "FAILED unreadable script, $name: status $status (want 2), output: $out (want: $want_regex)"
    failures=$((failures + 1))
  fi
done

# A script read from a file or a pipe runs the same.
checks=$((checks + 1))
printf 'show Spiel\nwait 3000\nclick Spiel.Command1\n' >"$work/script"
a=$("$sim" "$work/script" 2>&1)
b=$(cat "$work/script" | "$sim" - 2>&1)
if [[ $a != "$b" || -z $a ]]; then
  echo "FAILED: a file and a pipe run differently: '$a' / '$b'"
  failures=$((failures + 1))
fi

# A long script runs in bounded memory: a million lines (6 MB) take little more at their peak
# than one line.
peak_kib() { ASAN_OPTIONS=${ASAN_OPTIONS:-}:quarantine_size_mb=8 /usr/bin/time -f '%M' "$sim" - <"$1" 2>&1 >/dev/null | tail -n 1; }
checks=$((checks + 1))
printf 'start\n' >"$work/short"
yes start | head -n 1000000 >"$work/long"
short=$(peak_kib "$work/short")
long=$(peak_kib "$work/long")
if ! [[ $short =~ ^[0-9]+$ && $long =~ ^[0-9]+$ ]] || ((long > short + 20 * 1024)); then
  echo "FAILED: a million-line script took $long KiB at its peak, a one-line script $short KiB"
  failures=$((failures + 1))
fi

# The same script and seed give the same run; the random cycle overrides the generator.
script='seed 5
show Spiel
random 0.25 0.75'
a=$(printf '%s\n' "$script" | "$sim" -)
b=$(printf '%s\n' "$script" | "$sim" -)
[[ $a == "$b" ]] || { echo "FAILED: same script, different runs"; failures=$((failures + 1)); }

echo "driver contract: $((checks - failures)) passed, $failures failed"
exit $((failures > 0))
