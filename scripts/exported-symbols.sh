#!/usr/bin/env bash
# The interface a shared library exports, as a sorted list of demangled names:
#
#   exported-symbols.sh LIBRARY             prints the list
#   exported-symbols.sh --check LIBRARY LIST  compares it with a committed list; prints the
#                                            difference and fails when they differ
#
# Only strong definitions count (functions and data defined out of line). Weak definitions
# (inline functions, template instances, vtables of classes without a key function) come and go
# with the compiler's inlining and the build type, and are not an interface of their own.
set -euo pipefail

#
# In a library built with clang's AddressSanitizer, vtables and type information of classes
# without a key function become strong definitions too (the sanitizer gives such globals
# redzones); there those entries are left out of both sides of the comparison.
symbols() {
  nm -D --defined-only "$1" | awk '$2 ~ /^[TDBRGSi]$/ { print $3 }' |
    grep -v -e '^__asan' -e '^__odr_asan' -e '^__ubsan' -e '^__sancov' | c++filt | LC_ALL=C sort -u
}
asan_built() { nm -D "$1" | grep ' U __asan_init' >/dev/null; }
without_type_tables() { grep -v -E '^(vtable|typeinfo|typeinfo name) for ' || true; }

if [ "${1:-}" = "--check" ] && [ $# -eq 3 ]; then
  filter=cat
  asan_built "$2" && filter=without_type_tables
  if ! difference=$(diff -u --label "$3" --label "$(basename "$2") as built" <($filter <"$3") \
    <(symbols "$2" | $filter)); then
    echo "$difference"
    echo "The exported symbols of $(basename "$2") differ from $3 (lines with - are gone, with +"
    echo "new). When the change is intended: bash scripts/update-symbol-lists.sh BUILD_DIR"
    exit 1
  fi
elif [ $# -eq 1 ]; then
  symbols "$1"
else
  echo "usage: $0 LIBRARY | --check LIBRARY LIST" >&2
  exit 2
fi
