#!/usr/bin/env bash
# The Debian package end to end: made with CPack from the build, its fields and contents, its
# desktop entry, metainfo, man page and icons, then installed with dpkg, the installed program
# started on a private X server, and the package removed again, also when a check fails.
# Installs into the real system, so it runs as root only (else it is skipped, status 77).
#   package_test.sh CPACK_CONFIG VERSION XSHOT DESKTOP_CHECK OUTDIR
set -euo pipefail
cpack_config=$1
version=$2
xshot=$3
desktop_check=$4
outdir=$5
skip=77

if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: installing the package with dpkg -i needs root"
  exit $skip
fi
if dpkg-query -W -f='${Status}' zelmora 2>/dev/null | grep -q 'installed' || [[ -e /usr/bin/zelmora ]]; then
  echo "skipped: zelmora is installed on this machine already; the test leaves it alone"
  exit $skip
fi
mkdir -p "$outdir"
source "$(dirname "$0")/../gui/lib.sh"

# logged LOG COMMAND...: runs the command with its output in LOG, shown only when it fails.
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { cat "$log"; return 1; }
}

installed=
# remove_package: dpkg -r and the checks that nothing is left; once.
remove_package() {
  [[ -n $installed ]] || return 0
  installed=
  if [[ -n $game_pid ]]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; game_pid=; fi
  check "dpkg -r zelmora" logged "$work/dpkg-r.log" dpkg -r zelmora
  check "/usr/bin/zelmora is gone" test ! -e /usr/bin/zelmora
  check "the desktop entry is gone" test ! -e /usr/share/applications/de.marobel.Zelmora.desktop
}
# Whatever happens after dpkg -i, the package goes again.
on_exit() {
  local status=$?
  local before=$failures
  remove_package
  ((failures == before)) || status=1
  cleanup
  exit "$status"
}
trap on_exit EXIT
trap 'exit 143' TERM INT HUP

# --- The package, made into a folder of our own.
cpack --config "$cpack_config" -B "$work/cpack" >"$work/cpack.log" 2>&1 || {
  echo "FAILED: cpack"
  cat "$work/cpack.log"
  exit 1
}
arch=$(dpkg --print-architecture)
deb=$work/cpack/zelmora_${version}_$arch.deb
[[ -f $deb ]] || { echo "FAILED: no $deb"; ls "$work/cpack"; exit 1; }
cp "$deb" "$outdir/"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package: zelmora" test "$(field Package)" = zelmora
check "Version: $version" test "$(field Version)" = "$version"
check "Section: games" test "$(field Section)" = games
check "Maintainer: Marobel" test "$(field Maintainer)" = Marobel
check "Architecture: $arch" test "$(field Architecture)" = "$arch"
depends=$(field Depends)
echo "Depends: $depends"
# Named ones, and the libraries dpkg-shlibdeps found with their versions.
for dep in 'fonts-liberation2' 'qt6-qpa-plugins' 'libc6 (>= ' 'libqt6widgets6 (>= ' \
           'libqt6gui6 (>= ' 'libpulse0' 'libstdc++6 (>= '; do
  check "Depends names $dep" grep -qF -- "$dep" <<<"$depends"
done

# --- Contents: exactly these files, the program executable.
expected=(
  ./usr/bin/zelmora
  ./usr/share/applications/de.marobel.Zelmora.desktop
  ./usr/share/metainfo/de.marobel.Zelmora.metainfo.xml
  ./usr/share/man/man6/zelmora.6.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x$size/apps/de.marobel.Zelmora.png")
done
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 ~ /^-/ { print $6 }' <<<"$listing" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
check "the package holds exactly the program, desktop entry, metainfo, man page and 6 icons" \
  test "$files" = "$wanted"
[[ $files == "$wanted" ]] || diff <(echo "$wanted") <(echo "$files") || true
check "the program is executable by all" grep -qE '^-rwxr-xr-x root/root .* \./usr/bin/zelmora$' <<<"$listing"

root=$work/root
dpkg-deb -x "$deb" "$root"
check "the program is stripped" bash -c "! readelf -S '$root/usr/bin/zelmora' | grep -q '\.debug_info'"
desktop=$root/usr/share/applications/de.marobel.Zelmora.desktop
metainfo=$root/usr/share/metainfo/de.marobel.Zelmora.metainfo.xml
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$desktop"
check "appstreamcli accepts the metainfo" appstreamcli validate --no-net "$metainfo"
check "appstreamcli accepts the installed tree (desktop entry, metainfo, icons together)" \
  appstreamcli validate-tree --no-net "$root"
# The pieces name each other: the entry starts the installed program and shows the installed
# icon; the metainfo launches the entry and provides the program.
entry() { sed -n "s/^$1=//p" "$desktop"; }
check "Exec= starts /usr/bin/$(entry Exec)" test -x "$root/usr/bin/$(entry Exec)"
check "Icon= names the installed icon" test -f "$root/usr/share/icons/hicolor/32x32/apps/$(entry Icon).png"
check "the metainfo launches the desktop entry" \
  grep -qF '<launchable type="desktop-id">de.marobel.Zelmora.desktop</launchable>' "$metainfo"
check "the metainfo provides the program" grep -qF "<binary>$(entry Exec)</binary>" "$metainfo"
check "the metainfo's version is the package's" grep -qF "<release version=\"$version\"" "$metainfo"

man_page=$root/usr/share/man/man6/zelmora.6.gz
man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$man_page" 2>&1 >/dev/null) || man_warnings+=" (man failed)"
check "man reads the page without warnings${man_warnings:+: $man_warnings}" test -z "$man_warnings"
sections=$(zcat "$man_page" | sed -n 's/^\.SH "\{0,1\}\([A-Z ]*\)"\{0,1\}$/\1/p' | tr '\n' ' ')
for section in NAME SYNOPSIS DESCRIPTION KEYS FILES ENVIRONMENT; do
  check "the man page has $section" grep -qw "$section" <<<"$sections"
done

# Every icon size from the 32 x 32 program icon: each pixel a copy of an icon pixel it covers,
# never a blend; the transparency kept.
icons=$("$desktop_check" icons "$root/usr/share/icons/hicolor" de.marobel.Zelmora)
echo "$icons"
for size in 16 32 48 64 128 256; do
  line=$(grep "^icon $size " <<<"$icons")
  check "icon ${size}x$size: that size, every pixel copied from the program icon, transparent parts" \
    awk -v n="$size" '{ exit !($4 == n && $6 == n && $8 == n * n && $10 == $8 && $12 > 0) }' <<<"$line"
done

# --- Installed: the program from /usr/bin on a private X server.
installed=1
check "dpkg -i installs the package" logged "$work/dpkg-i.log" dpkg -i "$deb"
check "dpkg says it is installed" \
  grep -q 'install ok installed' <<<"$(dpkg-query -W -f='${Status}' zelmora 2>/dev/null)"
start_xvfb
start_game /usr/bin/zelmora
need_window title 485x498 "the installed program's title window"
check "the running program is /usr/bin/zelmora" test "$(readlink "/proc/$game_pid/exe")" = /usr/bin/zelmora
check "'Willkommen' shows in green: the program runs and finds its font" \
  wait_for "$title" 88,16,353,65 '#00ff00' '>' 2000
shot "$title" package-title.png
check "its window class matches the entry's StartupWMClass" \
  grep -qF "\"$(entry StartupWMClass)\"" <<<"$(xprop -id "$title" WM_CLASS)"

remove_package
finish
