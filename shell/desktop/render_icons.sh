#!/usr/bin/env bash
# Renders the PNG icons from quorbel.svg. Run by hand after the SVG changes; the PNGs are
# kept in the repository so that building needs no SVG renderer. ImageMagick's convert
# reads SVG through rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 128 256; do
  # The SVG is drawn on 64 units; the density renders it at the target size, not scaled up.
  convert -background none -density $((72 * size / 64)) quorbel.svg -resize "${size}x${size}" \
    -strip "quorbel-${size}.png"
done
