#!/usr/bin/env bash
# Checks the layers of the libraries' sources:
# - The folders of runtime1/ form layers without cycles. From the bottom up the order is
#   definitions, files, text, lists, locale, search, corpus, strings, index, painting, jobs; the
#   package's main unit in runtime1/ itself stands above them all. The folders of runtime2/ form
#   layers the same way: statistics, headings, images, messages, printing, jobs. A source file
#   may include its own folder, any folder below it and platform/ (and, in runtime2/, anything
#   of runtime1/), never a folder above it. A folder missing from its order fails too, so that a
#   new folder is given its place here.
# - No unit of a library (platform/, lemmatiser/, runtime1/, runtime2/, styledcontrols/)
#   includes anything of the command (cli/) or of the Python module (python/), which stand on
#   top of them.
#
# Usage: check-layers.sh [source root]   (default: the folder above this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
runtime1_order=(definitions files text lists locale search corpus strings index painting jobs)
runtime2_order=(statistics headings images messages printing jobs)
libraries=(platform lemmatiser runtime1 runtime2 styledcontrols)

# The rank of a folder in the order named by $1; -1 when it has none.
rank_of() {
  local -n order=$1
  local i
  for i in "${!order[@]}"; do
    if [[ ${order[$i]} == "$2" ]]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

# The folder and rank of a path below a package ("files/x.h" -> files); the main unit's rank
# is above every folder.
folder_of() { [[ $1 == */* ]] && echo "${1%%/*}" || echo "."; }
rank_of_path() {
  local -n ranks=$1
  local folder
  folder=$(folder_of "$2")
  if [[ $folder == "." ]]; then echo "${#ranks[@]}"; else rank_of "$1" "$folder"; fi
}

if [[ ! -d $root/runtime1 ]]; then
  echo "check-layers: no runtime1/ folder under $root" >&2
  exit 2
fi

status=0
files=0

# check_package PACKAGE ORDER: the folders of one package against its order.
check_package() {
  local package=$1 order_name=$2 file path own line target rank
  [[ -d $root/$package ]] || return 0
  while IFS= read -r -d '' file; do
    files=$((files + 1))
    path=${file#"$root"/"$package"/}
    own=$(rank_of_path "$order_name" "$path")
    if ((own < 0)); then
      echo "$package/$path: folder '$(folder_of "$path")' has no place in the layer order" >&2
      status=1
      continue
    fi
    while IFS=: read -r line target; do
      rank=$(rank_of_path "$order_name" "$target")
      if ((rank < 0 || rank > own)); then
        echo "$package/$path:$line: includes $package/$target, above its folder" \
          "'$(folder_of "$path")'" >&2
        status=1
      fi
    done < <(grep -n -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$package/" "$file" |
      sed -E "s|^([0-9]+):.*[\"<]$package/([^\">]*)[\">].*\$|\\1:\\2|")
  done < <(find "$root/$package" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
}

check_package runtime1 runtime1_order
check_package runtime2 runtime2_order

# No library unit includes the command's or the Python module's.
for library in "${libraries[@]}"; do
  [[ -d $root/$library ]] || continue
  while IFS= read -r -d '' file; do
    while IFS=: read -r line target; do
      echo "${file#"$root"/}:$line: includes $target, which no library may use" >&2
      status=1
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](cli|python)/' "$file" |
      sed -E 's|^([0-9]+):.*["<]([^">]*)[">].*$|\1:\2|')
  done < <(find "$root/$library" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) \
    -print0 | sort -z)
done

if ((files == 0)); then
  echo "check-layers: no sources under $root/runtime1" >&2
  exit 2
fi
if ((status == 0)); then
  echo "check-layers: $files files of runtime1 and runtime2, no include goes up" \
    "(${runtime1_order[*]}; ${runtime2_order[*]}), none into cli/ or python/"
fi
exit $status
