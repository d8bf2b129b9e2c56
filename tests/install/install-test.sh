#!/usr/bin/env bash
# Installs a build into a scratch prefix with `cmake --install`, checks what lies where
# (check-installed-tree.sh), then builds and runs the consumers against that prefix.
#
#   install-test.sh BUILD_DIR LEMMA_LIST
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR LEMMA_LIST" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
build=$1
lemmas=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qv7-install-test.XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
prefix=$scratch/prefix
failures=0

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || {
  cat "$scratch/install.log" >&2
  exit 1
}

bash "$here/check-installed-tree.sh" "$prefix" "$build" "$lemmas" || failures=$((failures + 1))

mkdir "$scratch/consumers"
bash "$here/build-consumers.sh" "$prefix" "$scratch/consumers" "$lemmas" ||
  failures=$((failures + 1))
[ "$failures" -eq 0 ]
