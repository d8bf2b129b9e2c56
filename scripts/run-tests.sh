#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: an optimised build,
# and a build with AddressSanitizer and UndefinedBehaviorSanitizer. Between the two, the Debian
# package of the optimised build is made and checked (scripts/check-deb.sh). Last, every fuzz
# target runs briefly (QV7_FUZZ_SECONDS each, default 20).
#
# Every suite runs even when an earlier one failed, and the last line is always
# "summary: N passed, N failed". The exit status is 1 when anything failed: a test, a suite
# that did not configure, build or report its counts, the package, the fuzzers, or the
# installation.
set -uo pipefail  # no -e: a failing step is counted, not fatal
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

passed=0
failed=0
started=$SECONDS
stage_lines=()
stage_begin=$SECONDS
stage_end() {  # stage_end <name>: records how long the stage since the last call took
  local took=$((SECONDS - stage_begin))
  stage_lines+=("$(printf '%-22s %4d:%02d' "$1" $((took / 60)) $((took % 60)))")
  stage_begin=$SECONDS
}
fail_step() {  # fail_step <message>: one failure that has no test count of its own
  echo "$1" >&2
  failed=$((failed + 1))
}

bash "$root/scripts/install-deps.sh" || fail_step "installing the dependencies failed"
stage_end "install"

run_suite() {  # run_suite <label> <build folder> <cmake options...>
  local label=$1 build=$2
  shift 2
  if ! cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null; then
    fail_step "configuring $build failed"
    return
  fi
  if ! cmake --build "$build" -j "$jobs"; then
    fail_step "building $build failed"
    stage_end "$label build"
    return
  fi
  stage_end "$label build"
  local status=0
  (cd "$build" && ctest --output-on-failure -j "$jobs") | tee "$build/ctest.log" || status=1
  stage_end "$label ctest"
  local line
  line=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$build/ctest.log" | tail -n 1)
  if [ -z "$line" ]; then
    fail_step "the tests in $build gave no summary"
    return
  fi
  local total=${line##* out of }
  local bad=${line#*tests passed, }
  bad=${bad%% tests failed*}
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then
    fail_step "ctest in $build failed without a failing test"
  fi
}

run_suite optimised "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The Debian package of the optimised build: built, checked, unpacked and built against (and, as
# root, installed with apt and purged again). One pass or one failure.
if bash "$root/scripts/check-deb.sh" "$root/build"; then
  passed=$((passed + 1))
else
  fail_step "the Debian package failed its checks"
fi
stage_end "package"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitizer "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DQV7_SANITIZE=ON -DQV7_BUILD_BENCH=OFF

bash "$root/scripts/run-fuzz.sh" "${QV7_FUZZ_SECONDS:-20}" "$root/build-fuzz" ||
  fail_step "the fuzzers found a fault or did not build"
stage_end "fuzz build and run"

echo "stage times (min:s):"
printf '  %s\n' "${stage_lines[@]}"
total=$((SECONDS - started))
printf '  %-22s %4d:%02d\n' "total" $((total / 60)) $((total % 60))
echo "summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
