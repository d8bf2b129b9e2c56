#!/usr/bin/env bash
# Words by ICU's word break and regular-expression search, each against a baseline measured in
# the same run over the same text:
# - qv7 wordlist --words icu over the Chinese UDHR text repeated to about 50 MB, against
#   word_break_bench, a plain loop over the same break iterator counting into a hash map
#   (goal: qv7 within 2 times its time);
# - qv7 collocates --words icu of 権利 over the Japanese UDHR text (written without spaces)
#   repeated to about 20 MB, against qv7 wordlist --words icu over the same text: the words the
#   collocates must count anyway (goal: within 1.5 times its time);
# - qv7 concord --regex '\bthe[a-z]*\b' over the 500 texts of the Brown corpus ten times over
#   (about 100 MB) as one file, against rg -o -i with the same pattern (goal: within 3 times).
# Prints both sides' totals, the best CPU time of RUNS runs (default 3) and the ratios.
#
# Usage: bench/icu_speed.sh [build folder]   (default: build; it must hold qv7 and
# word_break_bench built with optimisation). Environment: RUNS, QV7_SHARED_DATA_DIR.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 1
data=${QV7_SHARED_DATA_DIR:-$root/../shared/data}
runs=${RUNS:-3}
qv7=$build/cli/qv7
bench=$build/bench/word_break_bench

. "$root/bench/best_time.sh"
needs icu_speed -f "$data/udhr.zip" "$data/brown.zip" -x "$qv7" "$bench"
if ! command -v rg >/dev/null; then
  echo "icu_speed: skipped, ripgrep is not installed"
  exit 0
fi

declare -A seconds
measure() {  # key command
  local both
  both=$(best_time "$2")
  seconds[$1]=${both% *}
  printf '  %-10s %7s s cpu %7s s wall   %s\n' "$1" "${both% *}" "${both#* }" "$2"
  cp "$work/out" "$work/out.$1"
}

# The Chinese text without the half character its cut left at its end, repeated to 50 MB.
repeated_udhr() {  # member out bytes: the UDHR text (bad UTF-8 dropped) repeated to at least bytes
  unzip -p "$data/udhr.zip" "udhr/$1" | iconv -c -f UTF-8 -t UTF-8 2>/dev/null >"$2.one"
  while [ "$(stat -c %s "$2" 2>/dev/null || echo 0)" -lt "$3" ]; do
    for _ in $(seq 1 100); do cat "$2.one"; done >>"$2"
  done
}

zh=$work/zh.txt
repeated_udhr Chinese_Mandarin-UTF8 "$zh" 50000000
echo "Words: the Chinese UDHR text repeated to $(stat -c %s "$zh") bytes; best of $runs runs by CPU time"
measure icu "'$qv7' wordlist --words icu --format tsv '$zh'"
measure loop "'$bench' '$zh'"
echo "  Totals: qv7 $(head -n 1 "$work/out.icu"); plain loop $(cat "$work/out.loop")"
echo "  Ratio qv7 wordlist --words icu / plain loop: $(ratio "${seconds[icu]}" "${seconds[loop]}")   (goal at most 2)"
echo

ja=$work/ja.txt
repeated_udhr Japanese_Nihongo-UTF8 "$ja" 20000000
echo "Collocates: the Japanese UDHR text repeated to $(stat -c %s "$ja") bytes"
measure colloc "'$qv7' collocates --words icu --span 5,5 --format tsv 権利 '$ja' | head -n 1"
measure jawords "'$qv7' wordlist --words icu --format tsv '$ja' | head -n 1"
echo "  Totals: collocates $(cat "$work/out.colloc"); word list $(cat "$work/out.jawords")"
echo "  Ratio qv7 collocates --words icu / wordlist --words icu: $(ratio "${seconds[colloc]}" "${seconds[jawords]}")   (goal at most 1.5)"
echo

big=$work/brown100.txt
names=$(unzip -Z1 "$data/brown.zip" | grep -E '(^|/)c[a-r][0-9][0-9]$')
unzip -q "$data/brown.zip" $names -d "$work/source"
for _ in $(seq 1 10); do
  for name in $names; do cat "$work/source/$name"; done
done >"$big"
pattern='\bthe[a-z]*\b'
echo "Regular expression $pattern: Brown ten times over, $(stat -c %s "$big") bytes as one file"
echo "ripgrep: $(rg --version 2>/dev/null | head -n 1)"
measure regex "'$qv7' concord --regex '$pattern' --format tsv --width 30 '$big' | tail -n +2 | wc -l"
measure rg "rg -o -i '$pattern' '$big' | wc -l"
echo "  Hits: qv7 $(cat "$work/out.regex"); rg $(cat "$work/out.rg")"
echo "  Ratio qv7 concord --regex / rg -o -i: $(ratio "${seconds[regex]}" "${seconds[rg]}")   (goal at most 3)"
