#!/usr/bin/env bash
# The symbol check against a list that lacks one of the library's exports and holds one the
# library does not have: it fails, and its difference names both.
#
#   symbol-check-test.sh LEMMATISER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$(bash "$here/../../scripts/exported-symbols.sh" --check "$1" \
  "$here/fixtures/lemmatiser-changed.symbols")
status=$?
echo "$output"
[ "$status" -eq 1 ] || { echo "FAIL: the check exited with $status, not 1"; exit 1; }
grep -qx -- -NoSuchExport <<<"$output" || { echo "FAIL: the gone export is not named"; exit 1; }
grep -qx -- +FoundInTheList <<<"$output" || { echo "FAIL: the new export is not named"; exit 1; }
