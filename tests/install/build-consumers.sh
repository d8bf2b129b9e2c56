#!/usr/bin/env bash
# Builds the programs in consumers/ against an installed runtime the two ways a user would, as a
# CMake package (find_package) and through pkg-config, runs them and checks what they print.
#
#   build-consumers.sh [--find-only] PREFIX WORK_DIR LEMMA_LIST
#
# PREFIX is the installed tree (a `cmake --install --prefix`, an unpacked package's usr/, or
# /usr); WORK_DIR an empty scratch folder; LEMMA_LIST a lemma list in which "went" is a variant
# of "go". With --find-only the runtime is only found both ways (the CMake package configured,
# pkg-config's flags read, each pointing into PREFIX), for a tree the consumers are not built
# against in this run.
set -euo pipefail
find_only=0
if [ "${1:-}" = --find-only ]; then
  find_only=1
  shift
fi
if [ $# -ne 3 ]; then
  echo "usage: $0 [--find-only] PREFIX WORK_DIR LEMMA_LIST" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(cd "$1" && pwd)
work=$2
lemmas=$3
failures=0

# The search finds "gone" through the wildcard and both "went" (the engine takes the
# alternatives from the last), the look-up the headword of "went".
text="They went home and we went too, but the dog had gone."
expected=$'hits: 48 5 22\nwent -> go'

# A folder of two texts and a .docx that holds no document, for the corpus consumer: its word
# list, its concordance of "cat" and the problem of the .docx.
corpus=$work/corpus
mkdir -p "$corpus"
printf 'the cat sat on the mat' >"$corpus/a.txt"
printf 'The dog and the cat' >"$corpus/b.txt"
printf 'PK\003\004 no document' >"$corpus/c.docx"
corpus_expected=$'texts 2 tokens 11 types 7\nthe 4\ncat 2\nand 1\nhits 2\na.txt:4 the [cat] sat on th\nb.txt:16 g and the [cat]\nproblem: c.docx: no readable document\nproblem: c.docx: no readable document'

check_corpus_output() {  # check_corpus_output <how> <program>
  local output
  if ! output=$("$2" "$corpus" cat 2>&1); then
    echo "FAIL: the corpus consumer built with $1 did not run: $output" >&2
    failures=$((failures + 1))
  elif [ "$output" != "$corpus_expected" ]; then
    printf 'FAIL: the corpus consumer built with %s printed\n%s\ninstead of\n%s\n' "$1" \
      "$output" "$corpus_expected" >&2
    failures=$((failures + 1))
  else
    echo "ok: the corpus consumer built with $1 listed and concordanced a folder"
  fi
}

check_output() {  # check_output <how> <program>
  local output
  if ! output=$("$2" "$lemmas" went "went/gon*" "$text" 2>&1); then
    echo "FAIL: the consumer built with $1 did not run: $output" >&2
    failures=$((failures + 1))
  elif [ "$output" != "$expected" ]; then
    printf 'FAIL: the consumer built with %s printed\n%s\ninstead of\n%s\n' "$1" "$output" \
      "$expected" >&2
    failures=$((failures + 1))
  else
    echo "ok: the consumer built with $1 searched and looked up"
  fi
}

# As a CMake package: the package must come from PREFIX, not from another copy elsewhere.
if cmake -S "$here/consumers" -B "$work/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >"$work/cmake.log" 2>&1 &&
  { [ "$find_only" -eq 1 ] || cmake --build "$work/cmake" >>"$work/cmake.log" 2>&1; }; then
  found=$(sed -n 's/^QV7Runtime_DIR:PATH=//p' "$work/cmake/CMakeCache.txt")
  case $(cd "$found" && pwd) in
    "$prefix"/*)
      if [ "$find_only" -eq 1 ]; then
        echo "ok: find_package found the runtime in $found"
      else
        check_output find_package "$work/cmake/consumer"
        check_corpus_output find_package "$work/cmake/corpus_consumer"
      fi
      ;;
    *)
      echo "FAIL: find_package found the runtime in $found, not under $prefix" >&2
      failures=$((failures + 1))
      ;;
  esac
else
  cat "$work/cmake.log" >&2
  echo "FAIL: the consumer did not build with find_package" >&2
  failures=$((failures + 1))
fi

# Through pkg-config: the styled-controls pack's file brings the two packs it requires.
# The files lie in lib/pkgconfig, or in a multiarch lib/*/pkgconfig.
for pc_dir in "$prefix"/lib/pkgconfig "$prefix"/lib/*/pkgconfig; do
  [ -f "$pc_dir/QV7GeneralRuntimePack1.pc" ] && break
done
export PKG_CONFIG_PATH="$pc_dir${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
if ! flags=$(pkg-config --cflags --libs QV7StyledListboxPack QV7CorvaneLemmatiser) ||
  ! libdir=$(pkg-config --variable=libdir QV7GeneralRuntimePack1); then
  echo "FAIL: pkg-config does not find the runtime under $prefix" >&2
  failures=$((failures + 1))
elif [ "$find_only" -eq 1 ]; then
  case $(cd "$libdir" && pwd) in
    "$prefix"/*) echo "ok: pkg-config found the runtime in $libdir" ;;
    *)
      echo "FAIL: pkg-config found the runtime in $libdir, not under $prefix" >&2
      failures=$((failures + 1))
      ;;
  esac
elif c++ -std=c++20 -O1 -o "$work/pkg-config-consumer" "$here/consumers/consumer.cpp" $flags \
  "-Wl,-rpath,$libdir" >"$work/pkg-config.log" 2>&1; then
  check_output pkg-config "$work/pkg-config-consumer"
  if c++ -std=c++20 -O1 -o "$work/pkg-config-corpus-consumer" \
    "$here/consumers/corpus_consumer.cpp" $flags "-Wl,-rpath,$libdir" \
    >>"$work/pkg-config.log" 2>&1; then
    check_corpus_output pkg-config "$work/pkg-config-corpus-consumer"
  else
    cat "$work/pkg-config.log" >&2
    echo "FAIL: the corpus consumer did not build with pkg-config" >&2
    failures=$((failures + 1))
  fi
else
  cat "$work/pkg-config.log" >&2
  echo "FAIL: the consumer did not build with pkg-config" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
