#!/usr/bin/env bash
# qv7 keywords and qv7 collocates against their own baselines, measured in the same run over
# the same text (every entry of brown.zip ten times over, about 10 million words):
#   keywords of the ten-fold Brown corpus against inaugural.zip, word/tag suffixes dropped,
#     against the two word lists alone (qv7 wordlist of each corpus with the same options);
#   collocates of "the", span 5,5, against qv7 concord --format tsv of "the".
# Prints the best CPU time of RUNS runs (default 3) of each command and the ratios.
#
# Usage: bench/keywords_speed.sh [build folder]   (default: build; it must hold qv7 built with
# optimisation). Environment: RUNS, QV7_SHARED_DATA_DIR.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 1
data=${QV7_SHARED_DATA_DIR:-$root/../shared/data}
brown=$data/brown.zip
inaugural=$data/inaugural.zip
runs=${RUNS:-3}
qv7=$build/cli/qv7

if [ ! -x /usr/bin/time ]; then
  echo "keywords_speed: skipped, /usr/bin/time (Debian package time) is not installed"
  exit 0
fi
for file in "$brown" "$inaugural"; do
  if [ ! -f "$file" ]; then
    echo "keywords_speed: skipped, no corpus at $file"
    exit 0
  fi
done
if [ ! -x "$qv7" ]; then
  echo "keywords_speed: skipped, $qv7 is not built"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
zips=$(for _ in $(seq 1 10); do printf '%s ' "$brown"; done)
echo "Text: brown.zip given ten times; reference inaugural.zip"
echo "Best of $runs runs by CPU time (user + system of the command and its children)"
echo

declare -A seconds
measure() {  # key description command
  local best="" cpu
  for _ in $(seq 1 "$runs"); do
    /usr/bin/time -f '%U %S' -o "$work/cpu" bash -c "$3" >"$work/out.$1"
    cpu=$(awk '{ printf "%.3f", $1 + $2 }' "$work/cpu")
    if [ -z "$best" ] || awk -v c="$cpu" -v b="$best" 'BEGIN { exit !(c < b) }'; then best=$cpu; fi
  done
  seconds[$1]=$best
  printf '  %-10s %7s s cpu   %s\n' "$1" "$best" "$2"
}

measure lists "qv7 wordlist of both corpora" "'$qv7' wordlist --format tsv --tag-suffix / $zips && '$qv7' wordlist --format tsv --tag-suffix / '$inaugural'"
measure keywords "qv7 keywords" "'$qv7' keywords --format tsv --tag-suffix / $zips --reference '$inaugural'"
measure concord "qv7 concord --format tsv the" "'$qv7' concord --format tsv the $zips"
measure collocates "qv7 collocates --span 5,5 the" "'$qv7' collocates --format tsv --span 5,5 the $zips"
echo

echo "Key words: $(($(wc -l <"$work/out.keywords") - 2)); $(head -n 1 "$work/out.keywords" | grep -o 'size_target=[0-9]* size_ref=[0-9]*')"
echo "Collocates: $(head -n 1 "$work/out.collocates" | grep -o 'a=[0-9]* N=[0-9]*'); concord lines: $(($(wc -l <"$work/out.concord") - 1))"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
echo "Ratio keywords / the two word lists: $(ratio "${seconds[keywords]}" "${seconds[lists]}")   (goal at most 1.3)"
echo "Ratio collocates / concord:          $(ratio "${seconds[collocates]}" "${seconds[concord]}")   (goal at most 3)"
