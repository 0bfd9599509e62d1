#!/usr/bin/env bash
# The program on a high-density screen (QT_SCALE_FACTOR=2): the title window twice as large in
# device pixels, every picture pixel an exact 2 x 2 block, and text drawn at the screen's own
# resolution: sharper than the normal-density text enlarged, as a desktop would enlarge a
# window that knows nothing of the density.
#   high_density_test.sh ZELMORA XSHOT DESKTOP_CHECK OUTDIR
set -euo pipefail
zelmora=$1
xshot=$2
desktop_check=$3
outdir=$4
mkdir -p "$outdir"
source "$(dirname "$0")/../support/lib.sh"

# value KEY LINE: the number after the word KEY in the tool's answer; ends the test when there is
# none (a tool that failed or said something else).
value() {
  local n
  n=$(awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }' <<<"$2")
  is_number "$n" || { echo "FAILED: no number after '$1' in the tool's answer: '$2'" >&2; exit 1; }
  echo "$n"
}

# The usual screen (1024 x 768) cannot hold the doubled window.
start_xvfb 2048x1536x24

# --- Normal density: the reference for the text.
start_game "$zelmora"
need_window plain 485x498 "the title window at normal density"
check "'Willkommen' shows in green at normal density" \
  wait_for "$plain" 88,16,353,65 '#00ff00' '>' 2000
shot "$plain" density-1x-willkommen.png
stop_game

# --- Twice the density. The window's places in device pixels are the normal ones doubled.
QT_SCALE_FACTOR=2 start_game "$zelmora"
need_window dense 970x996 "the title window at twice the density (device pixels)"
willkommen=176,32,706,130
check "'Willkommen' shows in green at twice the density" \
  wait_for "$dense" "$willkommen" '#00ff00' '>' 8000
shot "$dense" density-2x-willkommen.png

plain_tones=$("$desktop_check" tones "$outdir/density-1x-willkommen.png" 88,16,353,65 '#00ff00')
smooth_tones=$("$desktop_check" tones "$outdir/density-1x-willkommen.png" 88,16,353,65 '#00ff00' \
  --smooth-upscale 2)
dense_tones=$("$desktop_check" tones "$outdir/density-2x-willkommen.png" "$willkommen" '#00ff00')
text_blocks=$("$desktop_check" blocks "$outdir/density-2x-willkommen.png" "$willkommen" 2)
echo "normal: $plain_tones; normal enlarged smoothly: $smooth_tones; dense: $dense_tones;" \
  "dense 2x2 $text_blocks"
plain_ink=$(value ink "$plain_tones")
dense_ink=$(value ink "$dense_tones")
dense_between=$(value between "$dense_tones")
smooth_ink=$(value ink "$smooth_tones")
smooth_between=$(value between "$smooth_tones")
text_mixed=$(value mixed "$text_blocks")
# Twice the size in both directions: some four times the green pixels.
check "the text is twice as large ($dense_ink green pixels against $plain_ink)" \
  test $((dense_ink * 10)) -ge $((plain_ink * 30)) -a $((dense_ink * 10)) -le $((plain_ink * 55))
# Edge pixels in between green and black, per hundred of the glyphs' pixels.
dense_edge=$((100 * dense_between / (dense_ink + dense_between)))
smooth_edge=$((100 * smooth_between / (smooth_ink + smooth_between)))
check "the text is sharp: $dense_edge % of its pixels in between green and black" \
  test "$dense_edge" -le 20
check "sharper than the normal text enlarged with smoothing ($dense_edge % against $smooth_edge %)" \
  test $((2 * dense_edge)) -le "$smooth_edge"
# Text enlarged pixel by pixel would be made of 2 x 2 blocks only.
check "the glyphs are drawn at the screen's resolution ($text_mixed mixed 2x2 blocks)" \
  test $((text_mixed * 4 * 10)) -ge "$dense_ink"

# --- Pictures: the title picture (16,0 436x150 at normal density; shown after 6 s, stretched to
# its box) and the left rocket (16,336 66x80, shown at its own size).
title=32,0,872,300
check "the title picture appears" \
  wait_for "$dense" "$title" '#000000' '<' $((872 * 300 * 8 / 10)) 120
shot "$dense" density-2x-title.png
for place in title-picture:$title rocket:32,672,132,160; do
  blocks=$("$desktop_check" blocks "$outdir/density-2x-title.png" "${place#*:}" 2)
  check "every pixel of the ${place%%:*} is an exact 2x2 block ($blocks)" \
    test "$(value mixed "$blocks")" -eq 0
done
check "the rocket is shown (not a black box)" \
  test "$(count_in density-2x-title.png 32,672,132,160 '#000000' 8)" -lt $((132 * 160 * 9 / 10))

stop_game
finish
