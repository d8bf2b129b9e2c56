#!/usr/bin/env bash
# Writes the committed lists of exported symbols in abi/ anew from a build, for a change of the
# libraries' interface that is intended (default build folder: build):
#
#   bash scripts/update-symbol-lists.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
for library in lemmatiser/QV7CorvaneLemmatiser runtime1/QV7GeneralRuntimePack1 \
  runtime2/QV7GeneralRuntimePack2 styledcontrols/QV7StyledListboxPack; do
  name=${library#*/}
  file=$build/${library%/*}/lib$name.so
  [ -e "$file" ] || { echo "$0: $file is not built" >&2; exit 1; }
  bash "$root/scripts/exported-symbols.sh" "$file" >"$root/abi/$name.symbols"
  echo "abi/$name.symbols: $(wc -l <"$root/abi/$name.symbols") symbols"
done
