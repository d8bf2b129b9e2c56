#!/usr/bin/env bash
# Checks an installed tree of the runtime (a `cmake --install` prefix, an unpacked package's usr/,
# or /usr): the versioned libraries and their sonames, headers whose own include lines resolve
# inside the include folder, the CMake and pkg-config files, qv7 running from the tree with its
# man page and completion, drawing the image lists it finds in share/qv7, and the Python module
# importing from it.
#
#   check-installed-tree.sh PREFIX BUILD_DIR LEMMA_LIST
#
# BUILD_DIR is the build the tree came from (the Python module is looked for when it made one).
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 PREFIX BUILD_DIR LEMMA_LIST" >&2
  exit 2
fi
prefix=$(cd "$1" && pwd)
build=$2
lemmas=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qv7-installed-tree.XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $1" >&2
  failures=$((failures + 1))
}

# The library folder is lib/ unless the build was configured with a multiarch one.
libdir=$(find "$prefix" -name libQV7CorvaneLemmatiser.so.0.1.0 -printf '%h' -quit)
libdir=lib${libdir#"$prefix/lib"}
for library in QV7CorvaneLemmatiser QV7GeneralRuntimePack1 QV7GeneralRuntimePack2 \
  QV7StyledListboxPack; do
  file=$prefix/$libdir/lib$library.so.0.1.0
  if [ ! -f "$file" ] || [ -L "$file" ]; then
    fail "$libdir/lib$library.so.0.1.0 is not installed as a file"
    continue
  fi
  [ "$(readlink "$prefix/$libdir/lib$library.so.0")" = "lib$library.so.0.1.0" ] ||
    fail "$libdir/lib$library.so.0 does not link to lib$library.so.0.1.0"
  [ "$(readlink "$prefix/$libdir/lib$library.so")" = "lib$library.so.0" ] ||
    fail "$libdir/lib$library.so does not link to lib$library.so.0"
  readelf -d "$file" | grep -q "(SONAME).*\[lib$library.so.0\]" ||
    fail "lib$library.so.0.1.0 has not the soname lib$library.so.0"
  [ -f "$prefix/$libdir/pkgconfig/$library.pc" ] || fail "$libdir/pkgconfig/$library.pc is missing"
done

for file in include/qv7/QV7CorvaneLemmatiser.h include/qv7/runtime1/search/search_engines.h \
  include/qv7/platform/utf16_text.h include/qv7/styledcontrols/StyledListboxPack.h \
  "$libdir/cmake/QV7Runtime/QV7RuntimeConfig.cmake" \
  "$libdir/cmake/QV7Runtime/QV7RuntimeTargets.cmake" \
  share/man/man1/qv7.1 share/bash-completion/completions/qv7; do
  [ -f "$prefix/$file" ] || fail "$file is missing"
done
for size in 16 20 24 32 40 48 64 96 128; do
  [ -f "$prefix/share/qv7/ImageListMain$size.res" ] || fail "share/qv7/ImageListMain$size.res is missing"
done
[ -e "$prefix/include/qv7/styledcontrols/tools" ] && fail "the build-time tools' headers are installed"

# Every project include line of an installed header names a header installed beside it: a
# public header that includes a private one would break every program that includes it.
while IFS=: read -r header included; do
  [ -f "$prefix/include/qv7/$included" ] ||
    fail "${header#"$prefix/"} includes $included, which is not installed"
done < <(grep -rHo --include='*.h' '^#include "[^"]*"' "$prefix/include/qv7" |
  sed 's/:#include "\(.*\)"$/:\1/')

# qv7 runs from the prefix, finding the libraries beside it without help.
if ! env -u LD_LIBRARY_PATH "$prefix/bin/qv7" --help | grep -q "^  concord "; then
  fail "the installed qv7 does not run"
fi

# The man page and the completion are those of this qv7: the page holds its corpus jobs, its
# runtime tools and its examples, and the completion completes its commands.
man_page=$prefix/share/man/man1/qv7.1
if [ -f "$man_page" ]; then
  for line in '.SH "CORPUS JOBS"' '.SS concord' '.SH "RUNTIME TOOLS"' '.SS doctor' '.SH EXAMPLES'; do
    grep -qxF -- "$line" "$man_page" || fail "share/man/man1/qv7.1 lacks the line $line"
  done
fi
completion=$prefix/share/bash-completion/completions/qv7
if [ -f "$completion" ]; then
  completed=$(bash -c 'source "$1"; COMP_WORDS=(qv7 conc); COMP_CWORD=1; _qv7; echo "${COMPREPLY[*]}"' \
    _ "$completion")
  [ "$completed" = concord ] || fail "the installed completion completes 'qv7 conc' as '$completed'"
fi

# qv7 render finds the image lists in share/qv7 of the prefix.
mkdir "$scratch/render"
if ! env -u LD_LIBRARY_PATH "$prefix/bin/qv7" render --out "$scratch/render" >"$scratch/render.log" 2>&1 ||
  ! grep -q "^image-list-128.png " "$scratch/render.log"; then
  cat "$scratch/render.log" >&2
  fail "the installed qv7 does not draw the image lists"
fi

# The Python module, when the build made one, imports from the prefix with its Python parts
# (qv7.dask) and runs a job.
if compgen -G "$build/python/qv7*.so" >/dev/null; then
  module=$(find "$prefix" -name 'qv7*.so' -path '*dist-packages*' -printf '%h' -quit)
  if [ -z "$module" ]; then
    fail "the Python module is not installed"
  elif ! env -u LD_LIBRARY_PATH PYTHONPATH="$module" /usr/bin/python3 -c \
    "import qv7, qv7.dask; assert qv7.detect('$lemmas'); assert qv7.dask.shard_of('a', 3) < 3" \
    >"$scratch/python.log" 2>&1; then
    cat "$scratch/python.log" >&2
    fail "the installed Python module does not import and run"
  fi
fi

[ "$failures" -eq 0 ]
