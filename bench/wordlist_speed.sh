#!/usr/bin/env bash
# qv7 wordlist and qv7 clusters end to end against a shell pipeline, and the in-memory word,
# trigram and repeated-sentence lists against plain hash counts (word_lists_bench), measured in
# the same run over the same text: every entry of brown.zip ten times over, tags dropped.
# Prints both sides' totals, the best CPU and the best elapsed time of RUNS runs (default 3)
# and the ratios of both. The goal is on elapsed time: the pipeline runs its five processes at
# once and qv7 reads and counts on every core (--threads), so elapsed time is what a user waits;
# take it on an otherwise idle machine. CPU time is what each side costs in all.
#
# Usage: bench/wordlist_speed.sh [build folder]   (default: build; it must hold qv7 and
# word_lists_bench built with optimisation). Environment: RUNS, QV7_SHARED_DATA_DIR.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 1
data=${QV7_SHARED_DATA_DIR:-$root/../shared/data}
zip=$data/brown.zip
runs=${RUNS:-3}
qv7=$build/cli/qv7
bench=$build/bench/word_lists_bench

. "$root/bench/best_time.sh"
needs wordlist_speed -f "$zip" -x "$qv7" "$bench"
big=$work/brown10.txt
# Every file entry of the archive in archive order, ten times over, each token cut before its
# last "/" as qv7's --tag-suffix / cuts it, as one file.
unzip -q "$zip" -d "$work/source"
names=$(unzip -Z1 "$zip" | grep -v '/$')
for _ in $(seq 1 10); do
  for name in $names; do
    sed -E 's#/[^/[:space:]]*([[:space:]]|$)#\1#g' "$work/source/$name"
  done
done >"$big"
zips=$(for _ in $(seq 1 10); do printf '%s ' "$zip"; done)
echo "Text: $(stat -c %s "$big") bytes as one file; brown.zip given ten times to qv7"
echo "Best of $runs runs: CPU time (user + system of the command and its children) and elapsed"
echo "time, each the least of the runs; qv7 counts on $(nproc) cores, the pipeline's processes"
echo "run at once"
echo


declare -A seconds wall
measure() {  # key command
  local both
  both=$(best_time "$2")
  seconds[$1]=${both% *}
  wall[$1]=${both#* }
  printf '  %-10s %7s s cpu %7s s wall   %s\n' "$1" "${both% *}" "${both#* }" "$2"
  cp "$work/out" "$work/out.$1"
}

measure qv7 "'$qv7' wordlist --format tsv --tag-suffix / $zips"
measure pipeline "LC_ALL=C tr -cs '[:alnum:]' '\\n' < '$big' | LC_ALL=C tr A-Z a-z | LC_ALL=C sort | LC_ALL=C uniq -c | LC_ALL=C sort -rn"
measure clusters "'$qv7' clusters --n 3 --format tsv --tag-suffix / $zips"
echo

qv7_totals=$(head -n 1 "$work/out.qv7")
pipe_tokens=$(awk '$2 != "" { n += $1 } END { print n }' "$work/out.pipeline")
pipe_types=$(awk '$2 != "" { n += 1 } END { print n }' "$work/out.pipeline")
echo "Totals: qv7 $qv7_totals; pipeline tokens=$pipe_tokens types=$pipe_types"
echo "Top five, side by side:"
paste <(sed -n '3,7p' "$work/out.qv7" | cut -f2,3) <(awk '$2 != ""' "$work/out.pipeline" | head -n 5)
echo
echo "Ratio pipeline / qv7 wordlist, elapsed: $(ratio "${wall[pipeline]}" "${wall[qv7]}")   (goal at least 4)"
echo "Ratio pipeline / qv7 wordlist, CPU:     $(ratio "${seconds[pipeline]}" "${seconds[qv7]}")"
echo
echo "In memory (word_lists_bench):"
"$bench" --runs "$runs" | sed 's/^/  /'
