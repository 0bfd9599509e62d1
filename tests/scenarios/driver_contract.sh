#!/usr/bin/env bash
# The scripted driver's contract: exit 0 when every expect held, 1 when one failed, 2 for a wrong
# script (naming the line), and its log and FAIL lines in their fixed form.
set -u
sim=$1
failures=0
checks=0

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

# The same script and seed give the same run; the random cycle overrides the generator.
script='seed 5
show Spiel
random 0.25 0.75'
a=$(printf '%s\n' "$script" | "$sim" -)
b=$(printf '%s\n' "$script" | "$sim" -)
[[ $a == "$b" ]] || { echo "FAILED: same script, different runs"; failures=$((failures + 1)); }

echo "driver contract: $((checks - failures)) passed, $failures failed"
exit $((failures > 0))
