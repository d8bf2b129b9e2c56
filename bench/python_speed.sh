#!/usr/bin/env bash
# The Python module against qv7 itself, measured in the same run over the same text (every
# entry of brown.zip ten times over): a concordance of "the" returning every hit to Python, and
# qv7 concord --format tsv writing the same hits to /dev/null. Prints the best CPU time of RUNS
# runs (default 3) of each, the hit counts side by side, and the ratio Python / qv7.
#
# Usage: bench/python_speed.sh [build folder]   (default: build; it must hold qv7 and the
# module built with optimisation). Environment: RUNS, QV7_SHARED_DATA_DIR.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 1
data=${QV7_SHARED_DATA_DIR:-$root/../shared/data}
brown=$data/brown.zip
runs=${RUNS:-3}
qv7=$build/cli/qv7

if [ ! -x /usr/bin/time ]; then
  echo "python_speed: skipped, /usr/bin/time (Debian package time) is not installed"
  exit 0
fi
if [ ! -f "$brown" ]; then
  echo "python_speed: skipped, no Brown corpus at $brown"
  exit 0
fi
if [ ! -x "$qv7" ] || ! ls "$build"/python/qv7*.so >/dev/null 2>&1; then
  echo "python_speed: skipped, qv7 or the Python module is not built in $build"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus=$(for _ in $(seq 1 10); do printf "'%s' " "$brown"; done)
. "$root/bench/best_time.sh"

echo "Concordance of 'the' over brown.zip ten times over; best of $runs runs by CPU time"
both=$(best_time "'$qv7' concord --format tsv the $corpus >/dev/null && echo -")
cli=${both% *}
cli_hits=$("$qv7" concord the $(eval echo "$corpus") | tail -n 1 | cut -d' ' -f1)
printf '  %-8s %7s s cpu %7s s wall %9s hits\n' qv7 "$cli" "${both#* }" "$cli_hits"

script="import sys, qv7; lines = qv7.concord(sys.argv[1:], 'the'); print(len(lines))"
both=$(best_time "PYTHONPATH='$build/python' /usr/bin/python3 -c \"$script\" $corpus")
python=${both% *}
printf '  %-8s %7s s cpu %7s s wall %9s hits\n' python "$python" "${both#* }" "$(cat "$work/out")"
echo "ratio python / qv7: $(ratio "$python" "$cli")  (wanted: 1.5 or less)"
