#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds on a
# copy of its seed corpus in fuzz/corpus/<name>/, two targets at a time.
#
#   scripts/run-fuzz.sh <seconds> [build folder] [target ...]
#
# A build folder already configured with -DQV7_FUZZ=ON (the test command's sanitizer build,
# whose libraries carry the fuzzers' instrumentation) is used as it is; any other is configured
# here for the fuzz targets alone. Without target names every target in fuzz/ runs. Each
# target's log is <build>/<name>.log; a crash leaves its input as <build>/<name>-crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: run-fuzz.sh <seconds> [build folder] [target ...]}
build=${2:-$root/build-fuzz}
shift $(($# < 2 ? $# : 2))
parallel=${QV7_FUZZ_PARALLEL:-2}

if ! grep -qs '^QV7_FUZZ:BOOL=ON$' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DQV7_FUZZ=ON -DQV7_BUILD_TESTS=OFF -DQV7_BUILD_BENCH=OFF >/dev/null
fi

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*_fuzz.cpp; do names+=("$(basename "$source" .cpp)"); done
fi
if ! cmake --build "$build" --target "${names[@]}"; then
  echo "Could not build the fuzz targets" >&2
  exit 1
fi

# run_one <name>: one target for the given seconds; its last line, or its failure, on the
# output. Returns 1 when it found a fault.
run_one() {
  local name=$1 corpus status=0
  corpus=$(mktemp -d)
  if [ -d "$root/fuzz/corpus/${name%_fuzz}" ]; then
    cp -r "$root/fuzz/corpus/${name%_fuzz}/." "$corpus/"
  fi
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/$name-" "$corpus" >"$build/$name.log" 2>&1; then
    echo "$name: $(tail -n 1 "$build/$name.log")"
  else
    status=1
    { echo "$name found a fault:"; tail -n 60 "$build/$name.log"; } >&2
  fi
  rm -rf -- "$corpus"
  return $status
}

status=0
running=0
for name in "${names[@]}"; do
  echo "Running $name for $seconds s (log: $build/$name.log)"
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
