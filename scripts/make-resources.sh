#!/usr/bin/env bash
# Draws the pictures of the resources folder from their SVG sources in
# resources/: the four toolbar icons (32 x 32 PNG) and the about picture
# (425 x 290 JPEG). The results are committed; run this after editing a
# source. Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
DIR="$(cd "$(dirname "$0")/../resources" && pwd)"

for icon in document_new folder save print; do
  rsvg-convert -w 32 -h 32 -o "$DIR/$icon.png" "$DIR/$icon.svg"
done

tmp="$(mktemp --suffix=.png)"
trap 'rm -f "$tmp"' EXIT
rsvg-convert -w 425 -h 290 -o "$tmp" "$DIR/quotavia.svg"
convert "$tmp" -strip -quality 92 "$DIR/quotavia.jpg"
