#!/usr/bin/env bash
# Remakes the pictures of docs/painting.md with qv7 from the build folder: concordances of
# English, Hebrew and Arabic texts of the declaration of human rights (../shared/data/udhr.zip),
# a wrapped cell and a shortened one.
#
# Usage: scripts/make-painting-images.sh [build folder]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
qv7=$build/cli/qv7
data=$root/../shared/data/udhr.zip
out=$root/docs/images
[[ -x $qv7 ]] || { echo "no $qv7: build first" >&2; exit 1; }
[[ -f $data ]] || { echo "no $data" >&2; exit 1; }
mkdir -p "$out"

concord() {  # concord IMAGE MEMBER SEARCHWORDS [options...]
  local image=$1 member=$2 words=$3
  shift 3
  "$qv7" concord --zip-mask "$member" --limit 6 --width 45 --pixels 760 --png "$out/$image" \
    "$@" "$words" "$data" > /dev/null
}
concord concord-english.png 'udhr/English-Latin1' 'right/freedom' --codepage 1252
concord concord-hebrew.png 'udhr/Hebrew_Ivrit-UTF8' 'כל'
concord concord-arabic.png 'udhr/Arabic_Alarabia-Arabic' 'في/لكل' --codepage 1256
concord concord-wrapped.png 'udhr/English-Latin1' 'dignity' --codepage 1252 --width 160 \
  --wrap --pixels 420
"$qv7" paint --png "$out/cell-wrapped.png" --pixels 220 --height 90 --wrap --search cat \
  "the cat sat on the mat beside another cat" > /dev/null
"$qv7" paint --png "$out/cell-ellipsis.png" --pixels 140 --height 24 \
  "antidisestablishmentarianism" > /dev/null
echo "pictures written to $out"
