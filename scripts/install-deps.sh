#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, when any is missing.
# python3-pandas reads qv7's tsv and json in the tests of its outputs; fonts-wqy-microhei gives
# pictures of Chinese, Japanese and Korean text their characters (5 MB installed, where
# fonts-noto-cjk takes 90 MB for the same three scripts); llvm gives the sanitizers
# llvm-symbolizer, without which a report (or a leak checked against a suppression) cannot be
# read and the run fails. libxml2 reads TEI, HTML and OpenDocument text; python3-lxml gives the
# TEI test an extraction of its own to compare with, and xmllint (libxml2-utils) the TEI bench
# its baseline. libzstd-dev and libstreamvbyte-dev store the corpus index's text and integers;
# libroaring-dev is the alternative for postings that the index codec bench measures.
# python3-dask and python3-distributed run sharded indexes on a cluster (qv7.dask).
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libicu-dev libzip-dev
          libdeflate-dev libxml2-dev libxml2-utils python3-lxml libcairo2-dev libpango1.0-dev
          libfontconfig-dev zlib1g-dev fonts-dejavu-core
          libgtest-dev libgmock-dev libbenchmark-dev python3-nltk python3-scipy python3-icu
          poppler-utils dpkg-dev file groff-base pybind11-dev python3-dev python3-pandas
          fonts-wqy-microhei llvm libzstd-dev libstreamvbyte-dev libroaring-dev python3-dask
          python3-distributed)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
