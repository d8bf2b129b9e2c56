#!/usr/bin/env bash
# Checks that the folders of runtime1/ form layers without cycles. From the bottom up the order
# is definitions, files, text, locale, lists, search, painting; the package's main unit in
# runtime1/ itself stands above them all. A source file may include its own folder, any folder
# below it and platform/ (and anything outside runtime1/), never a folder above it. A folder
# missing from the order fails too, so that a new folder is given its place here.
#
# Usage: check-layers.sh [source root]   (default: the folder above this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
order=(definitions files text locale lists search painting)
top=${#order[@]}

# The rank of a folder in the order; -1 when it has none.
rank_of() {
  local i
  for i in "${!order[@]}"; do
    if [[ ${order[$i]} == "$1" ]]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

# The folder and rank of a path below runtime1/ ("files/x.h" -> files); the main unit's rank
# is above every folder.
folder_of() { [[ $1 == */* ]] && echo "${1%%/*}" || echo "."; }
rank_of_path() {
  local folder
  folder=$(folder_of "$1")
  if [[ $folder == "." ]]; then echo "$top"; else rank_of "$folder"; fi
}

if [[ ! -d $root/runtime1 ]]; then
  echo "check-layers: no runtime1/ folder under $root" >&2
  exit 2
fi

status=0
files=0
while IFS= read -r -d '' file; do
  files=$((files + 1))
  path=${file#"$root"/runtime1/}
  own=$(rank_of_path "$path")
  if ((own < 0)); then
    echo "runtime1/$path: folder '$(folder_of "$path")' has no place in the layer order" >&2
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    rank=$(rank_of_path "$target")
    if ((rank < 0 || rank > own)); then
      echo "runtime1/$path:$line: includes runtime1/$target, above its folder" \
        "'$(folder_of "$path")'" >&2
      status=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]runtime1/' "$file" |
    sed -E 's|^([0-9]+):.*["<]runtime1/([^">]*)[">].*$|\1:\2|')
done < <(find "$root/runtime1" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((files == 0)); then
  echo "check-layers: no sources under $root/runtime1" >&2
  exit 2
fi
if ((status == 0)); then
  echo "check-layers: $files files of runtime1, no include goes up (${order[*]})"
fi
exit $status
