#!/usr/bin/env bash
# Makes quorbel.ico from ../shell/desktop/quorbel.svg, one image per size Windows asks for
# (16, 24, 32 and 48 pixels for lists, title bars and the taskbar, 256 for large views).
# Run by hand after the SVG changes; the .ico is kept in the repository so that building
# needs no SVG renderer. Needs ImageMagick (and librsvg2-bin for its SVG reader).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
images=()
for size in 16 24 32 48 256; do
  # The SVG is drawn on 64 units; the density renders it at the target size, not scaled.
  /usr/bin/convert -background none -density $((72 * size / 64)) ../shell/desktop/quorbel.svg \
    -resize "${size}x${size}" -strip "PNG32:$work/$size.png"
  images+=("$work/$size.png")
done
/usr/bin/convert "${images[@]}" quorbel.ico
