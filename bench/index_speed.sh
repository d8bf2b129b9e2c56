#!/usr/bin/env bash
# The corpus index end to end: each query of the index's speed table run as a whole qv7
# process, from an index of the Brown corpus ten times over (about 100 MB) and, as its baseline
# in the same run, by the scanning job over the same texts. Prints the best CPU and wall time of
# RUNS runs (default 3) of each command, the index's time over the scan's, and the goal.
# `bench/index_bench` measures the same queries inside one process.
#
# Usage: bench/index_speed.sh [build folder]   (default: build; it must hold qv7 built with
# optimisation). Environment: RUNS, QV7_SHARED_DATA_DIR.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 1
data=${QV7_SHARED_DATA_DIR:-$root/../shared/data}
zip=$data/brown.zip
runs=${RUNS:-3}
qv7=$build/cli/qv7

. "$root/bench/best_time.sh"
needs index_speed -f "$zip" -x "$qv7"
corpus=$work/brown10
names=$(unzip -Z1 "$zip" | grep -E '(^|/)c[a-r][0-9][0-9]$')
unzip -q "$zip" $names -d "$work/source"
for copy in $(seq 0 9); do
  mkdir -p "$corpus/copy$copy"
  for name in $names; do cp "$work/source/$name" "$corpus/copy$copy/"; done
done
echo "Text: $(du -sb "$corpus" | cut -f1) bytes in $(find "$corpus" -type f | wc -l) files;" \
  "best of $runs runs"

index=$work/brown10.idx
tagged=$work/brown10-tagged.idx
both=$(best_time "'$qv7' index build --recurse '$corpus' -o '$index' 2>/dev/null")
echo "index build: ${both#* } s wall, ${both% *} s cpu" \
  "($(awk -v b="$(du -sb "$corpus" | cut -f1)" -v s="${both#* }" 'BEGIN { printf "%.1f", b / 1e6 / s }') MB/s;" \
  "index $(du -sb "$index" | cut -f1) bytes)"
"$qv7" index build --recurse --tag-suffix / "$corpus" -o "$tagged" 2>/dev/null
echo

half=""
for copy in 0 1 2 3 4; do half="$half --text '*/copy$copy/*'"; done
printf '%-34s %16s %16s %7s  %s\n' "" "scan cpu / wall" "index cpu / wall" "ratio" "goal"
row() {  # name goal scan-arguments index-arguments: both commands timed, wall ratio
  local scan indexed
  scan=$(best_time "'$qv7' $3 > /dev/null 2>&1")
  indexed=$(best_time "'$qv7' $4 > /dev/null 2>&1")
  printf '%-34s %7s / %6s %7s / %6s %7s  %s\n' "$1" "${scan% *}" "${scan#* }" "${indexed% *}" \
    "${indexed#* }" "$(ratio "${indexed#* }" "${scan#* }")" "$2"
}
row "startup: qv7 --help" "-" "--help" "--help"
row "count of 'the'" "10 ms in-process" \
  "concord the --total --recurse '$corpus'" "concord the --total --index '$index'"
row "first 100 lines of 'the'" "10 ms in-process" \
  "concord the --count 100 --format tsv --recurse '$corpus'" \
  "concord the --count 100 --format tsv --index '$index'"
row "all 'the' lines as tsv" "ratio <= 0.5" \
  "concord the --format tsv --recurse '$corpus'" "concord the --format tsv --index '$index'"
row "'the' sorted on right1, right2" "0.4 s" \
  "concord the --sort right1,right2 --format tsv --recurse '$corpus'" \
  "concord the --sort right1,right2 --format tsv --index '$index'"
row "a word of < 100 hits ('saxophone')" "20 ms" \
  "concord saxophone --format tsv --recurse '$corpus'" "concord saxophone --format tsv --index '$index'"
row "[pos=\"JJ.*\"%c] [word=\"man\"] tagged" "50 ms" \
  "concord --cql '[pos=\"JJ.*\"%c] [word=\"man\"]' --tag-suffix / --format tsv --recurse '$corpus'" \
  "concord --cql '[pos=\"JJ.*\"%c] [word=\"man\"]' --format tsv --index '$tagged'"
row "word list of half the texts" "100 ms in-process" \
  "wordlist --format tsv --recurse '$corpus'/copy[0-4]" "wordlist --format tsv --index '$index' $half"
echo
echo "(ratio: the index's wall time over the scan's; Brown's tags are lower-case, so the CQL"
echo "query asks for JJ.* ignoring case; 'in-process' goals are measured by bench/index_bench)"
