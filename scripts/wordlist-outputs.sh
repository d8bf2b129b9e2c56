#!/usr/bin/env bash
# Writes what qv7 wordlist, qv7 clusters and qv7 keywords print for the real corpora (brown.zip,
# udhr.zip, inaugural.zip) and for samples/ under the options that steer decoding, tag removal,
# counting and the lemma and stop lists, one file per run, into a folder. Run it with a build made before a change and with
# one made after, then compare the two folders: any difference is a change of results.
#
#   scripts/wordlist-outputs.sh OLD_BUILD /tmp/before
#   scripts/wordlist-outputs.sh build /tmp/after
#   diff -r /tmp/before /tmp/after && echo same
#
# Usage: wordlist-outputs.sh BUILD OUTPUT_FOLDER   Environment: QV7_SHARED_DATA_DIR.
# Corpora that are absent are left out with a message.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD OUTPUT_FOLDER" >&2
  exit 2
fi
qv7=$(cd "$1" && pwd)/cli/qv7
out=$2
data=${QV7_SHARED_DATA_DIR:-$root/../shared/data}
[ -x "$qv7" ] || {
  echo "$qv7 is not built" >&2
  exit 2
}
mkdir -p "$out"

# run NAME ARGS...: qv7 ARGS, its output and warnings in NAME.out, its status in NAME.status.
run() {
  local name=$1
  shift
  "$qv7" "$@" >"$out/$name.out" 2>&1
  echo $? >"$out/$name.status"
}

corpora=()
for zip in brown udhr inaugural; do
  if [ -f "$data/$zip.zip" ]; then
    corpora+=("$zip:$data/$zip.zip")
  else
    echo "left out: no $data/$zip.zip"
  fi
done
corpora+=("samples:$root/samples" "fixtures:$root/tests/fixtures/wordlist")

for corpus in "${corpora[@]}"; do
  name=${corpus%%:*}
  path=${corpus#*:}
  run "$name-words" wordlist --format tsv "$path"
  run "$name-words-suffix" wordlist --format tsv --tag-suffix / "$path"
  run "$name-words-suffix-underscore" wordlist --format tsv --tag-suffix _ "$path"
  run "$name-words-markup" wordlist --format tsv --tag-span 20 --tag-suffix / "$path"
  run "$name-words-alpha" wordlist --sort alpha --tag-suffix / "$path"
  run "$name-words-1251" wordlist --format tsv --code-page 1251 "$path"
  run "$name-words-932" wordlist --format tsv --code-page 932 --top 2000 "$path"
  run "$name-clusters2" clusters --n 2 --format tsv --tag-suffix / --min-freq 2 "$path"
  run "$name-clusters3" clusters --n 3 --format tsv --tag-suffix / --min-freq 2 "$path"
  run "$name-words-lists" wordlist --format tsv --tag-suffix / --ignore-case \
    --lemmas "$root/samples/lemmas-en.txt" --stop "$root/samples/stop-en.txt" "$path"
  run "$name-keywords" keywords --format tsv --tag-suffix / --max-p 1 --negative \
    --stop "$root/samples/stop-en.txt" "$path" --reference "$root/samples"
done
# The same corpus named twice, as the speed measurement gives it.
if [ -f "$data/brown.zip" ]; then
  run brown-twice wordlist --format tsv --tag-suffix / "$data/brown.zip" "$data/brown.zip"
fi
echo "$(ls "$out" | grep -c '\.out$') outputs in $out"
