#!/usr/bin/env bash
# The desktop entry as installed: it names the program by its full path under the prefix
# (Exec and TryExec), so that GLib takes it under a PATH without the program's folder, as the
# systemd user manager's default PATH has no /usr/games; desktop-file-validate and appstreamcli
# accept the entry and the metainfo, which share one language model (English, German beside it).
#   desktop_entry_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --component zelmora >"$work/install.log" 2>&1 ||
  { echo "FAILED: cmake --install"; cat "$work/install.log"; exit 1; }
entry_file=$prefix/share/applications/de.marobel.Zelmora.desktop
metainfo=$prefix/share/metainfo/de.marobel.Zelmora.metainfo.xml
entry() { sed -n "s/^$1=//p" "$entry_file"; }
program=$prefix/games/zelmora
check "Exec= is the installed program by its full path ($(entry Exec))" test "$(entry Exec)" = "$program"
check "TryExec= names it too" test "$(entry TryExec)" = "$program"
check "desktop-file-validate accepts the entry" desktop-file-validate "$entry_file"
check "appstreamcli accepts the metainfo" appstreamcli validate --no-net "$metainfo"
check "the metainfo names the gamepad among the controls" \
  grep -qF '<control>gamepad</control>' "$metainfo"

# One language model: untranslated strings in English, German as the one translation, in both.
check "the entry's translations are German only" \
  test "$(grep -o '^[A-Za-z]\+\[[^]]*\]' "$entry_file" | sed 's/.*\[//; s/\]//' | sort -u)" = de
check "the metainfo's translations are German only" \
  test "$(grep -o 'xml:lang="[^"]*"' "$metainfo" | sort -u)" = 'xml:lang="de"'
untranslated_comment=$(entry Comment)
check "the entry's untranslated comment is the metainfo's untranslated summary" \
  grep -qF "<summary>$untranslated_comment</summary>" "$metainfo"
check "the entry's German comment is the metainfo's German summary" \
  grep -qF "<summary xml:lang=\"de\">$(entry 'Comment\[de\]')</summary>" "$metainfo"

# GLib's verdict, through gio launch, under the user manager's default PATH. The program then
# starts with no display, and says so: that shows it was really the one started.
launch() {  # launch ENTRY OUT: gio launch's status; the program's stderr lands in OUT
  env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work" \
    gio launch "$1" >"$2" 2>&1
}
started() {  # started OUT: the program's one line arrives within 10 s
  local deadline=$((SECONDS + 10))
  until grep -q '^zelmora: kein Fenster möglich' "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}
check "gio launch takes the entry under a PATH without $prefix/games" launch "$entry_file" "$work/launched"
check "and starts the installed program" started "$work/launched"
cat "$work/launched"
# The same entry with a bare program name, as it was: GLib refuses it.
sed '/^TryExec=/d; s|^Exec=.*|Exec=zelmora|' "$entry_file" >"$work/bare.desktop"
check "(an entry with Exec=zelmora is refused there)" bash -c "! env -i PATH=/usr/local/bin:/usr/bin:/bin HOME='$work' gio launch '$work/bare.desktop' >'$work/bare.out' 2>&1"
cat "$work/bare.out"

checks_verdict
