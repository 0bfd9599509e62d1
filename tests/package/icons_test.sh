#!/usr/bin/env bash
# The desktop icons of a hicolor tree against the program icon: 32 x 32 is the program icon,
# the larger sizes it enlarged (each pixel a copy of the icon pixel it covers, never a blend),
# and 16 x 16 drawn for its size, in the icon's colours. At no size does a colour lie in more
# pieces than in the icon (the 32 x 32 shrunk drops pixels, and the ring and the rocket fall
# apart). Transparency kept at every size.
#   icons_test.sh HICOLOR_DIR DESKTOP_CHECK
set -uo pipefail
hicolor=$1
desktop_check=$2
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

icons=$("$desktop_check" icons "$hicolor" de.marobel.Zelmora) || { echo "FAILED: $desktop_check icons"; exit 1; }
echo "$icons"
for size in 32 48 64 128 256; do
  check "icon ${size}x$size: that size, every pixel copied from the program icon, transparent parts" \
    awk -v n="$size" '$2 == n { found = 1; ok = ($4 == n && $6 == n && $8 == n * n && $10 == $8 && $12 > 0) }
                      END { exit !(found && ok) }' <<<"$icons"
done
check "icon 16x16: that size, transparent parts, only the program icon's colours" \
  awk '$2 == 16 { found = 1; ok = ($4 == 16 && $6 == 16 && $12 > 0 && $16 == 0) } END { exit !(found && ok) }' <<<"$icons"
for size in 16 32 48 64 128 256; do
  check "icon ${size}x$size: no colour in more pieces than in the program icon (nothing broken apart)" \
    awk -v n="$size" '$2 == n { found = 1; ok = ($14 == 0) } END { exit !(found && ok) }' <<<"$icons"
done

checks_verdict
