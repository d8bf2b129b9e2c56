#!/usr/bin/env bash
# Builds the Debian package from an optimised build and checks it:
#
#   check-deb.sh [BUILD_DIR]   (default: build)
#
# - its control fields: the package's name and version, and dependencies that dpkg-shlibdeps
#   computed (ICU, libzip, libdeflate, Cairo and Pango, the C and C++ libraries);
# - its contents: the versioned libraries, headers, CMake and pkg-config files, qv7, its man
#   page and completion;
# - that apt would install it here (`apt-get install --simulate`);
# - unpacked into a scratch folder (dpkg -x): the tree passes tests/install/check-installed-tree.sh
#   (libraries and sonames, headers, CMake and pkg-config files, qv7 and its image lists, the
#   Python module), and the consumers of tests/install/consumers find it with find_package and
#   with pkg-config;
# - run as root, where the package is not installed yet, it is also installed for real with
#   `apt-get install ./qv7-runtime_*.deb`, the consumers are built against /usr and run, and the
#   package is purged again afterwards; otherwise (or with QV7_DEB_NO_REAL_INSTALL=1) the
#   consumers are built and run against the unpacked tree instead. Either way they are built
#   once.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 1
lemmas=$root/samples/lemmas-en.txt
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qv7-deb.XXXXXX")
installed_for_real=0
cleanup() {
  if [ "$installed_for_real" -eq 1 ]; then
    apt-get purge -y -qq -o DPkg::Lock::Timeout=300 qv7-runtime >/dev/null ||
      echo "check-deb: could not purge qv7-runtime" >&2
  fi
  rm -rf -- "$scratch"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $1" >&2
  failures=$((failures + 1))
}

rm -f -- "$build"/qv7-runtime_*.deb
if ! (cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1); then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack -G DEB did not build the package" >&2
  exit 1
fi
debs=("$build"/qv7-runtime_*_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "FAIL: cpack made no qv7-runtime_*.deb" >&2; exit 1; }
echo "built $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = qv7-runtime ] || fail "the package is not named qv7-runtime"
version=$(sed -n 's/^project(QV7Runtime VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libstdc++6 libicu72 libzip4 libdeflate0 libcairo2 libpango-1.0-0; do
  [[ ", $depends," == *", $needed "* ]] || fail "Depends lacks $needed: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/qv7 ./usr/lib/libQV7CorvaneLemmatiser.so.0.1.0 \
  ./usr/lib/libQV7GeneralRuntimePack1.so.0.1.0 ./usr/lib/libQV7GeneralRuntimePack2.so.0.1.0 \
  ./usr/lib/libQV7StyledListboxPack.so.0.1.0 ./usr/lib/libQV7GeneralRuntimePack1.so.0 \
  ./usr/include/qv7/QV7CorvaneLemmatiser.h ./usr/include/qv7/runtime1/search/search_engines.h \
  ./usr/lib/cmake/QV7Runtime/QV7RuntimeConfig.cmake ./usr/lib/pkgconfig/QV7GeneralRuntimePack1.pc \
  ./usr/share/man/man1/qv7.1 ./usr/share/bash-completion/completions/qv7 \
  ./usr/share/qv7/ImageListMain16.res ./usr/share/qv7/ImageListMain128.res; do
  grep -qxF -- "$path" <<<"$contents" || fail "the package lacks $path"
done

# The Python module, when the build made one, goes into Debian's Python folder.
python_module=""
if compgen -G "$build/python/qv7*.so" >/dev/null; then
  python_module=$(grep -m 1 -E '^\./usr/lib/python3/dist-packages/qv7[^/]*\.so$' <<<"$contents")
  [ -n "$python_module" ] || fail "the package lacks the Python module"
  grep -qxF ./usr/lib/python3/dist-packages/qv7/dask.py <<<"$contents" ||
    fail "the package lacks the module's qv7/dask.py"
fi

apt-get install --simulate "$deb" >"$scratch/apt-simulate.log" 2>&1 || {
  cat "$scratch/apt-simulate.log" >&2
  fail "apt-get would not install the package"
}

# Installed for real (below) when run as root where the package is not installed yet; the
# consumers are then built against /usr, and only found in the unpacked tree.
real_install=0
if [ "$(id -u)" -eq 0 ] && [ "${QV7_DEB_NO_REAL_INSTALL:-0}" != 1 ] &&
  ! dpkg-query -W -f='${Status}' qv7-runtime 2>/dev/null | grep -q "install ok installed"; then
  real_install=1
fi

# Unpacked where it lies: qv7, the Python module and the consumers find everything relative to
# the tree.
dpkg -x "$deb" "$scratch/root"
bash "$root/tests/install/check-installed-tree.sh" "$scratch/root/usr" "$build" "$lemmas" ||
  fail "the unpacked package failed its checks"
mkdir "$scratch/unpacked"
find_only=()
[ "$real_install" -eq 1 ] && find_only=(--find-only)
bash "$root/tests/install/build-consumers.sh" "${find_only[@]}" "$scratch/root/usr" \
  "$scratch/unpacked" "$lemmas" || fail "the consumers did not work against the unpacked package"

# Installed for real with apt, then purged.
if [ "$real_install" -eq 1 ]; then
  installed_for_real=1
  if apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >"$scratch/apt.log" 2>&1; then
    mkdir "$scratch/installed"
    /usr/bin/qv7 --help >/dev/null || fail "qv7 installed by apt does not run"
    if [ -n "$python_module" ]; then
      /usr/bin/python3 -c "import qv7; assert qv7.detect('$lemmas')" ||
        fail "the Python module installed by apt does not import and run"
    fi
    bash "$root/tests/install/build-consumers.sh" /usr "$scratch/installed" "$lemmas" ||
      fail "the consumers did not work against the package installed by apt"
  else
    cat "$scratch/apt.log" >&2
    fail "apt-get install ./$(basename "$deb") failed"
  fi
else
  echo "the package is not installed for real here (not root, already installed, or asked not to)"
fi

[ "$failures" -eq 0 ] && echo "the package checks passed"
[ "$failures" -eq 0 ]
