#!/usr/bin/env bash
# The package test's Debian root comes from the machine's own apt sources: each case is a set of
# source files (one-line *.list, deb822 *.sources) and the entries that must come of them, in
# order.
#   apt_sources_test.sh
set -uo pipefail
source "$(dirname "$0")/apt_sources.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case NAME EXPECTED FILE=CONTENT...: the entries debian_sources makes of those files.
case_of() {
  local name=$1 expected=$2 got arg files=()
  shift 2
  rm -rf "${work:?}"/* && mkdir -p "$work/d"
  for arg in "$@"; do
    printf '%b' "${arg#*=}" >"$work/d/${arg%%=*}"
    files+=("$work/d/${arg%%=*}")
  done
  got=$(debian_sources "${files[@]}" "$work/d/not-there.list")
  if [[ $got == "$(printf '%b' "$expected")" ]]; then
    echo "ok: $name"
  else
    echo "FAILED: $name: got"; echo "$got"; echo "wanted"; printf '%b\n' "$expected"
    failures=$((failures + 1))
  fi
}

case_of "deb822: archive, updates and security, deb-src and backports left out" \
  'deb http://mirror.example/debian bookworm main contrib\ndeb http://mirror.example/debian bookworm-updates main contrib\ndeb http://mirror.example/debian-security bookworm-security main' \
  'debian.sources=Types: deb deb-src\nURIs: http://mirror.example/debian\nSuites: bookworm bookworm-updates bookworm-backports\nComponents: main contrib\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb\n# a comment\nURIs: http://mirror.example/debian-security\nSuites: bookworm-security\nComponents: main\n'
case_of "deb822: a stanza switched off, a source only stanza, field names in any case" \
  'deb http://on.example/debian bookworm main' \
  'a.sources=Enabled: no\nTypes: deb\nURIs: http://off.example/debian\nSuites: bookworm\nComponents: main\n\ntypes: deb-src\nuris: http://src.example/debian\nsuites: bookworm\ncomponents: main\n\nTYPES: deb\nURIS: http://on.example/debian\nSUITES: bookworm\nCOMPONENTS: main'
case_of "one-line: options and comments dropped, other releases and deb-src left out" \
  'deb http://sec.example/debian-security bookworm-security main\ndeb http://proxy.example:3142/debian bookworm main non-free-firmware' \
  'sources.list=# deb http://commented.example/debian bookworm main\ndeb [arch=amd64 signed-by=/k.gpg] http://sec.example/debian-security bookworm-security main # tail\ndeb-src http://src.example/debian bookworm main\ndeb http://old.example/debian bullseye main\n  deb http://proxy.example:3142/debian bookworm main non-free-firmware\n'
case_of "the same archive named twice is taken once; files in the order given" \
  'deb http://a.example/debian bookworm main\ndeb http://b.example/debian bookworm main' \
  'one.list=deb http://a.example/debian bookworm main\n' \
  'two.sources=Types: deb\nURIs: http://a.example/debian http://b.example/debian\nSuites: bookworm\nComponents: main\n'
case_of "no Debian 12 source at all: nothing" '' \
  'other.list=deb https://packages.example/apt stable main\n'

((failures == 0)) || { echo "$failures case(s) failed"; exit 1; }
