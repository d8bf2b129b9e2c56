#!/usr/bin/env bash
# Builds and runs one test program, or one CTest test, quickly: only what it needs is built, in
# the optimised build folder build/ (configured here the first time, after installing what is
# missing).
#
#   scripts/test-one.sh FOLDER_OR_NAME [FILTER]
#
# FOLDER_OR_NAME is one of
#   - a test folder, with or without "tests/": runtime1/search, platform, cli;
#   - a test source, with or without its folder and ".cpp": zip_archive_test, files_test.cpp;
#   - a GoogleTest suite or test name that some test source holds: SearchAndDo, Drives;
#   - a test program: runtime1_search_tests;
#   - a CTest test name or regular expression: qv7_concord_tsv, 'qv7_wordlist_.*', python_jobs.
# FILTER picks the GoogleTest tests of the program (--gtest_filter); a name without a wildcard,
# dot or colon matches any test whose full name holds it. Without FILTER a suite or test name
# given first is the filter.
#
# Examples:
#   scripts/test-one.sh runtime1/search SearchAndDo
#   scripts/test-one.sh qv7_concord_tsv
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
fi
name=$1
filter=${2:-}

if [ ! -f "$build/build.ninja" ]; then
  bash "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

# programs_of_folder <folder below tests/>: the test programs built from the sources of the
# folder and of the folders below it.
programs_of_folder() {
  local dir rel
  while IFS= read -r dir; do
    rel=${dir#"$root/tests/"}
    if [ -n "$(compgen -G "$dir/*_test.cpp" | grep -v '_realdata_test\.cpp$')" ]; then
      echo "${rel//\//_}_tests"
    fi
    if compgen -G "$dir/*_realdata_test.cpp" >/dev/null; then echo "${rel//\//_}_realdata_tests"; fi
  done < <(find "$root/tests/${1%/}" -path "$root/tests/fixtures" -prune -o -type d -print | sort)
}

programs=()
folder=${name#tests/}
if [ -d "$root/tests/$folder" ] && [[ $folder != */fixtures* ]]; then
  mapfile -t programs < <(programs_of_folder "$folder")
elif [[ $name == *_tests ]] && grep -q "^build $name:" "$build/build.ninja" 2>/dev/null; then
  programs=("$name")
else
  # A test source by its name, or the source that holds a suite or test of that name.
  source_name=$(basename "${name%.cpp}")
  source=$(find "$root/tests" -path "$root/tests/fixtures" -prune -o \
    -name "${source_name}.cpp" -print -quit)
  [ -z "$source" ] && [[ $source_name != *_test ]] &&
    source=$(find "$root/tests" -path "$root/tests/fixtures" -prune -o \
      -name "${source_name}_test.cpp" -print -quit)
  if [ -z "$source" ] && [[ $name =~ ^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)?$ ]]; then
    suite=${name%%.*}
    source=$(grep -rlE --include='*_test.cpp' "^(TEST|TEST_F|TEST_P|TYPED_TEST)\($suite," \
      "$root/tests" | head -n 1 || true)
    [ -n "$source" ] && [ -z "$filter" ] && filter=$name
  fi
  if [ -n "$source" ]; then
    folder=$(dirname "${source#"$root/tests/"}")
    kind=tests
    [[ $source == *_realdata_test.cpp ]] && kind=realdata_tests
    programs=("${folder//\//_}_$kind")
  fi
fi

if [ ${#programs[@]} -gt 0 ]; then
  cmake --build "$build" --target "${programs[@]}"
  if [ -n "$filter" ] && [[ $filter != *[*?.:]* ]]; then filter="*$filter*"; fi
  status=0
  for program in "${programs[@]}"; do
    binary=$(find "$build/tests" -maxdepth 1 -name "$program" -type f | head -n 1)
    echo "== $program${filter:+ --gtest_filter=$filter}"
    (cd "$build/tests" && "$binary" ${filter:+"--gtest_filter=$filter"}) || status=1
  done
  exit $status
fi

# Otherwise a CTest test: build what it runs (qv7, the Python module, or everything), then run it.
if ! (cd "$build" && ctest -N -R "$name") | grep "Total Tests: [1-9]" >/dev/null; then
  echo "test-one: no test folder, source, suite, program or CTest test is named '$name'" >&2
  exit 1
fi
case $name in
  qv7_* | runtime1_layers*) targets=(qv7) ;;
  python_*) targets=(qv7 qv7_python) ;;
  *) targets=(all) ;;
esac
cmake --build "$build" --target "${targets[@]}"
cd "$build" && ctest --output-on-failure -R "$name"
