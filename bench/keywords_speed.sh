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

. "$root/bench/best_time.sh"
needs keywords_speed -f "$brown" "$inaugural" -x "$qv7"
zips=$(for _ in $(seq 1 10); do printf '%s ' "$brown"; done)
echo "Text: brown.zip given ten times; reference inaugural.zip"
echo "Best of $runs runs by CPU time (user + system of the command and its children)"
echo

declare -A seconds
measure() {  # key description command
  local best
  best=$(best_time "$3")
  cp "$work/out" "$work/out.$1"
  seconds[$1]=${best%% *}
  printf '  %-10s %7s s cpu   %s\n' "$1" "${seconds[$1]}" "$2"
}

measure lists "qv7 wordlist of both corpora" "'$qv7' wordlist --format tsv --tag-suffix / $zips && '$qv7' wordlist --format tsv --tag-suffix / '$inaugural'"
measure keywords "qv7 keywords" "'$qv7' keywords --format tsv --tag-suffix / $zips --reference '$inaugural'"
measure concord "qv7 concord --format tsv the" "'$qv7' concord --format tsv the $zips"
measure collocates "qv7 collocates --span 5,5 the" "'$qv7' collocates --format tsv --span 5,5 the $zips"
echo

echo "Key words: $(($(wc -l <"$work/out.keywords") - 2)); $(head -n 1 "$work/out.keywords" | grep -o 'size_target=[0-9]* size_ref=[0-9]*')"
echo "Collocates: $(head -n 1 "$work/out.collocates" | grep -o 'a=[0-9]* N=[0-9]*'); concord lines: $(($(wc -l <"$work/out.concord") - 1))"
echo "Ratio keywords / the two word lists: $(ratio "${seconds[keywords]}" "${seconds[lists]}")   (goal at most 1.3)"
echo "Ratio collocates / concord:          $(ratio "${seconds[collocates]}" "${seconds[concord]}")   (goal at most 3)"
