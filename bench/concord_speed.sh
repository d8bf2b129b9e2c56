#!/usr/bin/env bash
# The search engine and qv7 concord against ripgrep and GNU grep, measured in the same run over
# the same text: the 500 texts of the Brown corpus ten times over (about 100 MB), as one file
# and as 5000 files in a folder. Prints every tool's hit count side by side, the best time of
# RUNS runs (default 3) of each command, and the ratios.
#
# Usage: bench/concord_speed.sh [build folder]   (default: build; it must hold engine_bench
# and qv7 built with optimisation). Environment: RUNS, QV7_SHARED_DATA_DIR.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 1
data=${QV7_SHARED_DATA_DIR:-$root/../shared/data}
zip=$data/brown.zip
runs=${RUNS:-3}
bench=$build/bench/engine_bench
qv7=$build/cli/qv7

. "$root/bench/best_time.sh"
needs concord_speed -f "$zip" -x "$bench" "$qv7"
if ! command -v rg >/dev/null; then
  apt-get install -y ripgrep >/dev/null 2>&1 || true
fi
if ! command -v rg >/dev/null; then
  echo "concord_speed: skipped, ripgrep is not installed and could not be installed"
  exit 0
fi
big=$work/brown100.txt
folder=$work/texts
# The texts in archive order, ten times over: as files copy1/ca01 ... and as one file.
names=$(unzip -Z1 "$zip" | grep -E '(^|/)c[a-r][0-9][0-9]$')
unzip -q "$zip" $names -d "$work/source"
for copy in $(seq 1 10); do
  mkdir -p "$folder/copy$copy"
  for name in $names; do
    cp "$work/source/$name" "$folder/copy$copy/"
    cat "$work/source/$name" >>"$big"
  done
done
echo "Text: $(stat -c %s "$big") bytes, $(find "$folder" -type f | wc -l) files; best of $runs runs by CPU time"
echo "(ratios are of CPU times; the wall time of the same run is shown beside)"
echo "ripgrep: $(rg --version | head -n 1); grep: $(grep --version | head -n 1)"
echo


declare -A seconds wall hits
measure() {  # key command: time it and keep its output (a count) as its hits
  local both
  both=$(best_time "$2")
  seconds[$1]=${both% *}
  wall[$1]=${both#* }
  hits[$1]=$(tr -d ' ' <"$work/out")
  printf '  %-16s %7s s cpu %7s s wall %9s hits   %s\n' "$1" "${seconds[$1]}" "${wall[$1]}" \
    "${hits[$1]}" "$2"
}

echo "Command-line tools (each counts its output lines):"
measure rg.the "rg -o -i -w the '$big' | wc -l"
measure grep.the "LC_ALL=C grep -o -i -w the '$big' | wc -l"
measure rg.the.files "rg -j1 -o -i -w the '$folder' | wc -l"
measure grep.the.files "LC_ALL=C grep -r -o -i -w the '$folder' | wc -l"
measure rg.th_star "rg -o -i -w 'th\\w*' '$big' | wc -l"
measure grep.th_star "LC_ALL=C grep -o -i -w 'th[[:alnum:]_]*' '$big' | wc -l"
measure rg.of_the "rg -o -i -w 'of\\s+the' '$big' | wc -l"
measure grep.of_the "LC_ALL=C grep -o -i -w 'of[[:space:]]\\+the' '$big' | wc -l"
echo

echo "The engine (reading excluded; type arrays, sentence and paragraph marks and the scan"
echo "included; best of 5 by CPU time):"
"$bench" --runs 5 >"$work/bench.txt"
grep -v '^RESULT' "$work/bench.txt" | sed 's/^/  /'
result() {  # word form layout field
  awk -v w="$1" -v f="$2" -v l="$3" -v k="$4" '$1 == "RESULT" && $2 == "word=" w &&
    $3 == "form=" f && $4 == "layout=" l { for (i = 5; i <= NF; ++i) { split($i, p, "=");
    if (p[1] == k) print p[2] } }' "$work/bench.txt"
}
echo

echo "End to end, writing every line:"
measure qv7.concord "'$qv7' concord --format tsv the '$big' > /dev/null"
measure rg.lines "rg -o -i -w -n the '$big' > /dev/null"
concord_lines=$("$qv7" concord --format tsv the "$big" | tail -n +2 | wc -l)
echo

echo "Hits of 'the', side by side:"
printf '  %-34s %9s\n' "engine, 8-bit, one buffer" "$(result the 8bit whole hits)"
printf '  %-34s %9s\n' "engine, 8-bit, 5000 buffers" "$(result the 8bit texts hits)"
printf '  %-34s %9s\n' "engine, UTF-16, one buffer" "$(result the utf16 whole hits)"
printf '  %-34s %9s\n' "qv7 concord (tsv rows)" "$concord_lines"
printf '  %-34s %9s\n' "rg -o -i -w the" "${hits[rg.the]}"
printf '  %-34s %9s\n' "LC_ALL=C grep -o -i -w the" "${hits[grep.the]}"
echo "Hits of 'th*' (engine) / th\\w* (rg) / th[[:alnum:]_]* (grep): $(result 'th*' 8bit whole hits)" \
  "/ ${hits[rg.th_star]} / ${hits[grep.th_star]}"
echo "Hits of 'of the' (engine) / of\\s+the on one line (rg, grep): $(result of_the 8bit whole hits)" \
  "/ ${hits[rg.of_the]} / ${hits[grep.of_the]}"
echo

e8=$(result the 8bit whole cpu)
e8t=$(result the 8bit texts cpu)
e16=$(result the utf16 whole cpu)
e16t=$(result the utf16 texts cpu)
echo "Ratios (above 1: the engine is faster):"
echo "  rg time / engine 8-bit time, one buffer:            $(ratio "${seconds[rg.the]}" "$e8")   (goal 1, aim 1.5)"
echo "  rg -j1 over the files / engine 8-bit, 5000 buffers: $(ratio "${seconds[rg.the.files]}" "$e8t")"
echo "  grep time / engine 8-bit time, one buffer:          $(ratio "${seconds[grep.the]}" "$e8")   (goal 3)"
echo "  grep -r over the files / engine 8-bit, 5000 buffers: $(ratio "${seconds[grep.the.files]}" "$e8t")"
echo "Ratios (below the goal is good):"
echo "  engine UTF-16 / 8-bit, one buffer:    $(ratio "$e16" "$e8")   (goal 1.5)"
echo "  engine UTF-16 / 8-bit, 5000 buffers:  $(ratio "$e16t" "$e8t")   (goal 1.5)"
echo "  qv7 concord / rg -n, writing lines:   $(ratio "${seconds[qv7.concord]}" "${seconds[rg.lines]}")   (goal 2)"
