#!/usr/bin/env bash
# Remakes the pictures of docs/styled-controls.md with `qv7 render` from the build folder: the
# styled controls, the drawing helpers and two of the image lists (20 and 64 pixels).
#
# Usage: scripts/make-styled-controls-images.sh [build folder]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
qv7=$build/cli/qv7
out=$root/docs/images
[[ -x $qv7 ]] || { echo "no $qv7: build first" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qv7-render.XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
"$qv7" render --out "$scratch" > /dev/null
mkdir -p "$out"
for picture in styled-listbox-white styled-listbox-graphite colour-listbox colour-combo-labels \
  column-listbox tree-view; do
  cp "$scratch/$picture.png" "$out/controls-$picture.png"
done
for picture in gradients triangles crown; do
  cp "$scratch/$picture.png" "$out/graphics-$picture.png"
done
for size in 20 64; do
  cp "$scratch/image-list-$size.png" "$out/image-list-$size.png"
done
echo "pictures written to $out"
