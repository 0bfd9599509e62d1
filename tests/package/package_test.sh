#!/usr/bin/env bash
# The Debian package end to end: made with CPack from the build, its fields and contents, its
# desktop entry, metainfo, man page and icons, lintian's verdict; then installed into a minimal
# Debian 12 root that holds nothing but the essential packages, the package and what it depends
# on, and started there on a private X server: it finds its fonts, and a message box's text is
# drawn in the sans face. The machine's own package database is never touched.
# Building the root needs root (else the test is skipped, status 77); the root is kept in OUTDIR
# and made again only when the package's dependencies change.
#   package_test.sh CPACK_CONFIG VERSION XSHOT DESKTOP_CHECK OUTDIR SANITIZED
set -euo pipefail
cpack_config=$1
version=$2
xshot=$3
desktop_check=$4
outdir=$5
sanitized=${6:-OFF}
skip=77

if [[ $sanitized == ON ]]; then
  echo "skipped: a sanitizer build is not packaged (its program needs the sanitizer runtime)"
  exit $skip
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: building a Debian root with mmdebstrap needs root"
  exit $skip
fi
mkdir -p "$outdir"
source "$(dirname "$0")/../support/lib.sh"
source "$(dirname "$0")/apt_sources.sh"

# logged LOG COMMAND...: runs the command with its output in LOG, shown only when it fails.
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { cat "$log"; return 1; }
}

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
check "Maintainer: a name with an address" \
  test "$(field Maintainer)" = "Marobel <marobel@marobel.example>"
check "Architecture: $arch" test "$(field Architecture)" = "$arch"
depends=$(field Depends)
echo "Depends: $depends"
# Exactly the libraries the program links (found by dpkg-shlibdeps, with versions), the font
# it draws with and the two libraries it loads at run time; nothing else.
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | sort | tr '\n' ' ')
wanted_depends="fonts-liberation2 libc6 libcups2 libfontconfig1 libgcc-s1 libpulse0 libqt6core6 \
libqt6gui6 libqt6widgets6 libstdc++6 libx11-6 "
check "Depends is exactly: $wanted_depends" test "$depends_names" = "$wanted_depends"
for dep in 'libc6 (>= ' 'libqt6widgets6 (>= ' 'libqt6gui6 (>= ' 'libstdc++6 (>= '; do
  check "Depends gives a version for $dep" grep -qF -- "$dep" <<<"$depends"
done
check "Recommends the Wayland platform plugin and SDL for gamepads" \
  test "$(field Recommends)" = "qt6-wayland, libsdl2-2.0-0"

# --- Contents: exactly these files, the program executable.
expected=(
  ./usr/games/zelmora
  ./usr/share/applications/de.marobel.Zelmora.desktop
  ./usr/share/doc/zelmora/changelog.gz
  ./usr/share/doc/zelmora/copyright
  ./usr/share/metainfo/de.marobel.Zelmora.metainfo.xml
  ./usr/share/man/man6/zelmora.6.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x$size/apps/de.marobel.Zelmora.png")
done
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 ~ /^-/ { print $6 }' <<<"$listing" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
check "the package holds exactly the program, desktop entry, metainfo, man page, copyright, changelog and 6 icons" \
  test "$files" = "$wanted"
[[ $files == "$wanted" ]] || diff <(echo "$wanted") <(echo "$files") || true
check "the program is executable by all" grep -qE '^-rwxr-xr-x root/root .* \./usr/games/zelmora$' <<<"$listing"

root=$work/root
dpkg-deb -x "$deb" "$root"
sections=$(readelf -S "$root/usr/games/zelmora")
check "the program is stripped, compiler notes included" \
  bash -c "! grep -qE '\\.debug_info|\\.comment|\\.symtab' <<<'$sections'"
check "its changelog is for version $version" \
  grep -q "^zelmora ($version) " <(zcat "$root/usr/share/doc/zelmora/changelog.gz")
desktop=$root/usr/share/applications/de.marobel.Zelmora.desktop
metainfo=$root/usr/share/metainfo/de.marobel.Zelmora.metainfo.xml
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$desktop"
check "appstreamcli accepts the metainfo" appstreamcli validate --no-net "$metainfo"
check "appstreamcli accepts the installed tree (desktop entry, metainfo, icons together)" \
  appstreamcli validate-tree --no-net "$root"
# The pieces name each other: the entry starts the installed program and shows the installed
# icon; the metainfo launches the entry and provides the program.
entry() { sed -n "s/^$1=//p" "$desktop"; }
check "Exec= starts the program by its full path, /usr/games/zelmora" test "$(entry Exec)" = /usr/games/zelmora
check "TryExec= names the installed program" test -x "$root$(entry TryExec)"
check "Icon= names the installed icon" test -f "$root/usr/share/icons/hicolor/32x32/apps/$(entry Icon).png"
check "the metainfo launches the desktop entry" \
  grep -qF '<launchable type="desktop-id">de.marobel.Zelmora.desktop</launchable>' "$metainfo"
check "the metainfo provides the program" grep -qF "<binary>$(basename "$(entry Exec)")</binary>" "$metainfo"
check "the metainfo's version is the package's" grep -qF "<release version=\"$version\"" "$metainfo"
check "the metainfo has an OARS content rating" grep -qF '<content_rating type="oars-1.1">' "$metainfo"
check "appstreamcli --pedantic accepts the metainfo" appstreamcli validate --no-net --pedantic "$metainfo"

man_page=$root/usr/share/man/man6/zelmora.6.gz
man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$man_page" 2>&1 >/dev/null) || man_warnings+=" (man failed)"
check "man reads the page without warnings${man_warnings:+: $man_warnings}" test -z "$man_warnings"
sections=$(zcat "$man_page" | sed -n 's/^\.SH "\{0,1\}\([A-Z ]*\)"\{0,1\}$/\1/p' | tr '\n' ' ')
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS GAMEPADS SOUND PRINTING FILES ENVIRONMENT; do
  check "the man page has $section" grep -qw "$section" <<<"$sections"
done

# The icons as installed: the same checks as on the build's.
check "the installed icons: each size whole, from the program icon" \
  logged "$work/icons.log" bash "$(dirname "$0")/icons_test.sh" "$root/usr/share/icons/hicolor" "$desktop_check"

# --- lintian, pedantic: no tag at all, informational ones included (hardening, unneeded sections).
lintian_out=$(lintian --allow-root --pedantic --display-info \
  --fail-on error,warning,info,pedantic "$deb" 2>&1) && lintian_ok=1 || lintian_ok=
[[ -z $lintian_out ]] || echo "lintian: $lintian_out"
check "lintian --pedantic --display-info finds nothing to say" test -n "$lintian_ok"

# --- The minimal root: essential packages, the package and its Depends, nothing else. Kept in
# the build folder and made again when the Depends change; the package goes in afresh each time.
base=$outdir/minimal-root
wanted_root="bookworm essential; $depends"
# A run stopped halfway (a timeout while mmdebstrap downloads) can leave the machine's /proc,
# /sys or /dev mounted inside the root: take them down, deepest first, before anything is
# removed, so that removing the root never reaches into the machine's own folders.
mounts_under() { findmnt -rn -o TARGET | awk -v top="$1/" 'index($0 "/", top) == 1' | sort -r; }
while read -r left; do
  [[ -n $left ]] && umount -l "$left" 2>/dev/null
done < <(mounts_under "$base")
if [[ -n $(mounts_under "$base") ]]; then
  echo "FAILED: still mounted in $base, not removing it:"; mounts_under "$base"; exit 1
fi
if [[ ! -x $base/usr/bin/dpkg || "$(cat "$base.made" 2>/dev/null)" != "$wanted_root" ]]; then
  rm -rf "$base" "$base.made"
  mapfile -t sources < <(debian_sources)
  grep -q ' bookworm ' <<<"${sources[*]/%/ }" || {
    echo "FAILED: the machine's apt sources name no Debian 12 (bookworm) archive to make the root from"
    exit 1
  }
  echo "the root comes from: $(printf '%s; ' "${sources[@]}")"
  started=$SECONDS
  # Only the package's own dependencies: recommended packages stay out.
  check "mmdebstrap makes a Debian 12 root with the package and its Depends" \
    logged "$work/mmdebstrap.log" mmdebstrap --variant=essential --include="$deb" \
      --hook-dir=/usr/share/mmdebstrap/hooks/file-mirror-automount \
      --aptopt='APT::Install-Recommends "false"' bookworm "$base" "${sources[@]}"
  [[ -x $base/usr/games/zelmora ]] || { echo "FAILED: no program in the root"; exit 1; }
  echo "$wanted_root" >"$base.made"
  echo "root made in $((SECONDS - started)) s: $(du -sm "$base" | cut -f1) MB"
else
  cp "$deb" "$base/tmp/"
  check "dpkg in the root installs this build's package" \
    logged "$work/dpkg-i.log" chroot "$base" dpkg -i "/tmp/$(basename "$deb")"
  rm -f "$base/tmp/$(basename "$deb")"
fi
check "the root says the package is installed" \
  grep -q 'install ok installed' <<<"$(chroot "$base" dpkg-query -W -f='${Status}' zelmora)"
for recommended in qt6-wayland libsdl2-2.0-0; do
  check "the root has no recommended package ($recommended)" \
    bash -c "! chroot '$base' dpkg-query -W -f='\${Status}' $recommended 2>/dev/null | grep -q 'ok installed'"
done
# Wayland the only display, and the root has no qt6-wayland: one line naming the package.
wayland_status=0
wayland_err=$(chroot "$base" env -i WAYLAND_DISPLAY=wayland-0 /usr/games/zelmora 2>&1 >/dev/null) ||
  wayland_status=$?
echo "Wayland without its plugin: status $wayland_status, $wayland_err"
check "Wayland without Qt's plugin: status 1 and one line naming qt6-wayland" \
  test "$wayland_status:$(wc -l <<<"$wayland_err")" = 1:1 -a -n "$(grep -F qt6-wayland <<<"$wayland_err")"
check "the machine's own package database knows nothing of it" \
  bash -c "! dpkg-query -W -f='\${Status}' zelmora 2>/dev/null | grep -q 'ok installed'"
# The trap this root sets: its default sans-serif face is a monospace one.
echo "the root's default sans-serif: $(chroot "$base" fc-match sans-serif 2>&1)"
fonts=$(chroot "$base" find /usr/share/fonts -name '*.ttf' -printf '%f ')
echo "fonts in the root: $fonts"
check "the root has only the fonts the Depends bring (Liberation)" \
  bash -c "! tr ' ' '\n' <<<'$fonts' | grep -v '^$' | grep -qv '^Liberation'"

# --- The installed program in the root, on a private X server outside it (reached through its
# abstract socket). Its own mounts (proc, the test's folder for the session bus) go with it.
start_xvfb
mkdir -p "$base$work"
run_in_root='mount -t proc proc "$1/proc" && mount --bind "$2" "$1$2" && exec chroot "$1" /usr/games/zelmora'
if mountpoint -q /; then
  unshare --mount --propagation private bash -c "$run_in_root" \
    run "$base" "$work" >"$work/zelmora.out" 2>"$work/zelmora.err" &
else
  # Inside a chroot (a fresh machine tried in one), where the root is no mount point that a
  # private mount namespace could start from: the same mounts here, taken down at the end.
  extra_cleanup() { stop_game; umount "$base$work" "$base/proc" 2>/dev/null || true; }
  bash -c "$run_in_root" run "$base" "$work" >"$work/zelmora.out" 2>"$work/zelmora.err" &
fi
game_pid=$!
need_window title 485x498 "the installed program's title window"
check "the running program is the root's /usr/games/zelmora" \
  grep -q "$base/usr/games/zelmora\$\|^/usr/games/zelmora\$" <<<"$(readlink "/proc/$game_pid/exe")"
check "'Willkommen' shows in green: the program runs and finds its font" \
  wait_for "$title" 88,16,353,65 '#00ff00' '>' 2000
shot "$title" package-title.png
check "its window class matches the entry's StartupWMClass" \
  grep -qF "\"$(entry StartupWMClass)\"" <<<"$(xprop -id "$title" WM_CLASS)"

# A message box: the game with two players, started; a crash or the level clock (60 s) opens
# one. Its text must be drawn in the sans face the Depends bring, not in a monospace one.
check "the start button appears" wait_for "$title" 168,432,190,63 '#000000' '<' 1000 150
xdotool mousemove --window "$title" 263 463 click 1
need_window game 510x498 "the game window"
# The two-player choice lies in the chooser's frame, at 209,225 in the window.
check "the player-count choice shows" wait_for "$game" 209,225,172,63 '#000000' '<' 5000 150
xdotool mousemove --window "$game" 295 256 click 1   # two players
check "the start picture shows" wait_for "$game" 112,336,249,85 '#000000' '<' 10000 150
xdotool mousemove --window "$game" 236 378 click 1   # the start picture
box=
deadline=$((SECONDS + 90))
while ((SECONDS < deadline)); do
  for w in $(xdotool search --onlyvisible --name '^Zelmora$' 2>/dev/null); do
    case $(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ { print $2 }') in
      485x498 | 501x496 | 510x498 | '') ;;
      *) box=$w ;;
    esac
  done
  [[ -n $box ]] && break
  sleep 0.1
done
check "a message box opened within 90 s" test -n "$box"
if [[ -n $box ]]; then
  check "the message box shows its text" wait_for "$box" 0,0,200,60 '#000000' '>' 10
  shot "$box" package-message-box.png
  mapped=$(awk '$6 ~ /\.(ttf|otf|pfb)$/ { print $6 }' "/proc/$game_pid/maps" | sort -u)
  echo "font files the program has open: $(xargs -n1 basename <<<"$mapped" | tr '\n' ' ')"
  check "it draws with Liberation Sans" grep -q 'LiberationSans-' <<<"$mapped"
  check "and with no monospace face" bash -c "! grep -qiE 'Mono' <<<'$mapped'"
fi
stop_game
rmdir "$base$work" 2>/dev/null || true
finish
