#!/usr/bin/env bash
# Draws the program icon's bitmaps from pelnix.svg. The PNGs are committed, so
# this runs only when the drawing changes (needs rsvg-convert, librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48; do
  rsvg-convert --width "$size" --height "$size" pelnix.svg --output "pelnix-$size.png"
done
# The Windows icon holds the three bitmaps (needs ImageMagick's convert).
convert pelnix-16.png pelnix-32.png pelnix-48.png pelnix.ico
