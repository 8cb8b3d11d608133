#!/usr/bin/env bash
# Renders the 48x48 PNG icon from the SVG. Run it after editing the SVG and
# commit both; scripts/package-check.sh fails while the PNG is out of date.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/icons/ferrowind-48.png}"
rsvg-convert --width 48 --height 48 --format png \
    --output "$out" "$here/icons/ferrowind.svg"
