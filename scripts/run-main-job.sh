#!/usr/bin/env bash
# Installs what is missing, builds, and runs qv7 on the sample lists and texts in samples/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target qv7
qv7="$root/build/cli/qv7"
samples="$root/samples"
set -x
"$qv7" concord --width 30 "the/went" "$samples/text-en.txt"
"$qv7" concord --format tsv --sort right1 --limit 3 "read*" "$samples"
"$qv7" concord --width 30 --sort right1,-left1 "the" "$samples/text-en.txt"
"$qv7" wordlist --top 10 --stop "$samples/stop-en.txt" "$samples"
"$qv7" lemmatise --top 10 --lemmas "$samples/lemmas-en.txt" --stop "$samples/stop-en.txt" \
  "$samples/text-en.txt" "$samples/text-short.txt"
"$qv7" lemmatise --top 10 --lemmas "$samples/lemmas-tr-utf16.txt" "$samples/text-tr.txt"
"$qv7" keywords --max-p 0.05 --top 10 "$samples/text-en.txt" --reference "$samples/text-tr.txt" \
  "$samples/text-short.txt"
"$qv7" lookup --kind lemma "$samples/lemmas-en.txt" went mice go
"$qv7" list --kind lemma --max 9 "$samples/lemmas-en.txt"
"$qv7" wordlist --stop "$samples/stop-en.txt" --top 15 "$samples"
"$qv7" keywords --max-p 0.05 --negative --top 5 "$samples/text-en.txt" \
  --reference "$samples/text-short.txt"
# Key words of the real corpora, where the shared data lies beside the repository.
data=$root/../shared/data
if [ -f "$data/state_union.zip" ] && [ -f "$data/inaugural.zip" ]; then
  "$qv7" keywords --negative --top 10 "$data/state_union.zip" --reference "$data/inaugural.zip"
fi
