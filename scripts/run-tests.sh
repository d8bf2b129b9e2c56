#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: an optimised GCC
# build with warnings as errors, and a clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer at -O1. Beside the sanitizer build, the Debian package of the
# optimised build is made and checked (the test debian_package: scripts/check-deb.sh). The
# sanitizer build also carries the libFuzzer instrumentation, so that the fuzz targets are built
# from the same libraries; last, every fuzz target runs briefly (QV7_FUZZ_SECONDS each, default 20, two at a
# time).
#
# Every suite runs even when an earlier one failed. The closing lines give each stage's time and
# the total, and the last line is always "summary: N passed, N failed". The exit status is 1
# when anything failed: a test, a suite that did not configure, build or report its counts, the
# fuzzers, or the installation.
set -uo pipefail  # no -e: a failing step is counted, not fatal
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

passed=0
failed=0
started=$SECONDS
stage_lines=()
stage_begin=$SECONDS
# The processor time the commands run so far took (user + system, in whole seconds, all
# children), in $cpu. `times` must run in this shell: a subshell has no children of its own.
times_file=$(mktemp)
trap 'rm -f -- "$times_file"' EXIT
cpu_now() {
  times >"$times_file"
  cpu=$(tail -n 1 "$times_file" | awk '{ t = 0; for (i = 1; i <= 2; ++i) { split($i, p, "m");
    t += p[1] * 60 + p[2] } printf "%d", t }')
}
cpu_now
stage_cpu=$cpu
stage_end() {  # stage_end <name>: records how long the stage since the last call took
  local took=$((SECONDS - stage_begin))
  cpu_now
  local used=$((cpu - stage_cpu))
  stage_lines+=("$(printf '%-22s %4d:%02d   (processor %d:%02d)' "$1" $((took / 60)) \
    $((took % 60)) $((used / 60)) $((used % 60)))")
  stage_begin=$SECONDS
  stage_cpu=$cpu
}
fail_step() {  # fail_step <message>: one failure that has no test count of its own
  echo "$1" >&2
  failed=$((failed + 1))
}

bash "$root/scripts/install-deps.sh" || fail_step "installing the dependencies failed"
stage_end "install"

build_suite() {  # build_suite <label> <build folder> <cmake options...>: configure and build
  local label=$1 build=$2
  shift 2
  local status=0
  if ! cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null; then
    fail_step "configuring $build failed"
    status=1
  elif ! cmake --build "$build" -j "$jobs"; then
    fail_step "building $build failed"
    status=1
  fi
  stage_end "$label build"
  return $status
}

run_ctest() {  # run_ctest <label> <build folder> <ctest options...>: runs and counts the tests
  local label=$1 build=$2
  shift 2
  local status=0 log=$build/ctest-$label.log
  (cd "$build" && ctest --output-on-failure -j "$jobs" "$@") | tee "$log" || status=1
  stage_end "$label ctest"
  count_ctest "$label" "$build" "$log" "$status"
}

count_ctest() {  # count_ctest <label> <build folder> <log> <status>: counts a ctest run's tests
  local label=$1 build=$2 log=$3 status=$4
  local line
  line=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$log" | tail -n 1)
  if [ -z "$line" ]; then
    fail_step "the tests in $build ($label) gave no summary"
    return
  fi
  local total=${line##* out of }
  local bad=${line#*tests passed, }
  bad=${bad%% tests failed*}
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then
    fail_step "ctest in $build ($label) failed without a failing test"
  fi
}

# The package's check (the Debian package built, installed for real as root, checked and
# purged) runs on its own after the rest of the optimised suite, beside the sanitizer build: it
# mostly waits on dpkg and one core. Its stage line gives its own elapsed and processor time.
package_pid=
start_package_check() {
  local build=$1
  (
    begin=$SECONDS
    cd "$build" && ctest --output-on-failure -L package >"$build/ctest-package.log" 2>&1
    echo $? >"$build/ctest-package.status"
    echo $((SECONDS - begin)) >"$build/ctest-package.seconds"
    times >"$build/ctest-package.times"  # a subshell's own children: the check alone
  ) &
  package_pid=$!
}
finish_package_check() {
  local build=$1
  [ -n "$package_pid" ] || return 0
  wait "$package_pid"
  cat "$build/ctest-package.log"
  # Its processor time (the check's own, measured where it ran) is also in the stage it ran
  # beside.
  local took status used
  took=$(cat "$build/ctest-package.seconds" 2>/dev/null || echo 0)
  status=$(cat "$build/ctest-package.status" 2>/dev/null || echo 1)
  used=$(tail -n 1 "$build/ctest-package.times" 2>/dev/null | awk '{ t = 0; for (i = 1; i <= 2;
    ++i) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%d", t }')
  used=${used:-0}
  stage_lines+=("$(printf '%-22s %4d:%02d   (processor %d:%02d, beside the sanitizer build)' \
    "package ctest" $((took / 60)) $((took % 60)) $((used / 60)) $((used % 60)))")
  count_ctest package "$build" "$build/ctest-package.log" "$([ "$status" -eq 0 ] && echo 0 || echo 1)"
}

# The optimised build, at -O2 as a release is, without debug information, which costs a third of
# the compile time and checks nothing (the sanitizer build has it).
if build_suite optimised "$root/build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQV7_PACKAGE_TEST=ON; then
  run_ctest optimised "$root/build" -LE package
  start_package_check "$root/build"
fi

# One clang build serves the sanitizer suite and the fuzz targets.
sanitizer_built=0
build_suite sanitizer "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DQV7_SANITIZE=ON -DQV7_FUZZ=ON \
  -DQV7_BUILD_BENCH=OFF && sanitizer_built=1
finish_package_check "$root/build"
if [ "$sanitizer_built" -eq 1 ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest sanitizer "$root/build-sanitize"
  fuzz_built=1
  cmake --build "$root/build-sanitize" -j "$jobs" --target fuzz_targets || fuzz_built=0
  stage_end "fuzz build"
  if [ "$fuzz_built" -eq 1 ]; then
    bash "$root/scripts/run-fuzz.sh" "${QV7_FUZZ_SECONDS:-20}" "$root/build-sanitize" ||
      fail_step "the fuzzers found a fault"
  else
    fail_step "the fuzz targets did not build"
  fi
  stage_end "fuzz run"
fi

echo "stage times (min:s, elapsed and processor):"
printf '  %s\n' "${stage_lines[@]}"
total=$((SECONDS - started))
cpu_now
printf '  %-22s %4d:%02d   (processor %d:%02d)\n' "total" $((total / 60)) $((total % 60)) \
  $((cpu / 60)) $((cpu % 60))
echo "summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
