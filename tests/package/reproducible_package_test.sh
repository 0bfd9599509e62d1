#!/usr/bin/env bash
# The Debian package is reproducible: the same build packed twice, a second apart and without
# SOURCE_DATE_EPOCH, gives the same bytes, every file dated at the last commit; a
# SOURCE_DATE_EPOCH that is set is kept.
#   reproducible_package_test.sh CPACK_CONFIG VERSION SOURCE_DIR SANITIZED
set -uo pipefail
cpack_config=$1
version=$2
source_dir=$3
sanitized=${4:-OFF}

if [[ $sanitized == ON ]]; then
  echo "skipped: a sanitizer build is not packaged (its program needs the sanitizer runtime)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

deb=zelmora_${version}_$(dpkg --print-architecture).deb
# pack NAME: the build packed into its own folder; the package copied to NAME.deb.
pack() {
  cpack --config "$cpack_config" -B "$work/$1" >"$work/$1.log" 2>&1 &&
    cp "$work/$1/$deb" "$work/$1.deb" || { echo "FAILED: cpack"; cat "$work/$1.log"; exit 1; }
}
# The times of the package's files, one line each, as UTC.
times() { dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time --utc | awk '{ print $4, $5 }' | sort -u; }
# Waits, on the clock, for the next whole second: packed then, unclamped times would differ.
next_second() {
  local now
  now=$(date +%s)
  while [[ $(date +%s) == "$now" ]]; do sleep 0.05; done
}

unset SOURCE_DATE_EPOCH
pack first
next_second
pack second
check "two packs of one build, a second apart, are the same bytes" cmp "$work/first.deb" "$work/second.deb"
echo "package: $deb, $(stat -c %s "$work/first.deb") bytes, sha256 $(sha256sum <"$work/first.deb" | cut -c1-16)"

commit=$(git -C "$source_dir" log -1 --format=%ct)
commit_time=$(date -u -d "@$commit" '+%Y-%m-%d %H:%M:%S')
check "every file is dated at the last commit ($commit_time)" test "$(times "$work/first.deb")" = "$commit_time"
check "and so are the package's own parts" \
  test "$(ar tv "$work/first.deb" | awk '{ print $4, $5, $6, $7 }' | sort -u | wc -l)" = 1

SOURCE_DATE_EPOCH=1000000000 pack given
check "SOURCE_DATE_EPOCH when set gives the time (2001-09-09 01:46:40)" \
  test "$(times "$work/given.deb")" = "2001-09-09 01:46:40"
check "and only the time differs: the same files" \
  test "$(dpkg-deb -c "$work/given.deb" | awk '{ print $1, $3, $6 }')" = \
       "$(dpkg-deb -c "$work/first.deb" | awk '{ print $1, $3, $6 }')"

checks_verdict
