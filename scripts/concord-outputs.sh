#!/usr/bin/env bash
# Writes what qv7 concord prints (text, tsv and json, warnings included) for the real corpora
# (brown.zip, inaugural.zip, udhr.zip) and samples/ under search words, regular expressions and
# the options that steer sorting, contexts and decoding, and what qv7 concord, wordlist and detect
# print for a small corpus of problems (a link that leads nowhere, a damaged archive member, a
# cut-off archive, a .docx without a document), with one and three threads where a command has
# them, one file per run, into a folder. Run it with a build made before a change and with one
# made after, then compare the two folders: any difference is a change of results.
#
#   scripts/concord-outputs.sh OLD_BUILD /tmp/before
#   scripts/concord-outputs.sh build /tmp/after
#   diff -r /tmp/before /tmp/after && echo same
#
# Usage: concord-outputs.sh BUILD OUTPUT_FOLDER   Environment: QV7_SHARED_DATA_DIR.
# Corpora that are absent are left out with a message. The problem corpus is made in a scratch
# folder of its own and named by relative paths, so that both runs print the same names.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD OUTPUT_FOLDER" >&2
  exit 2
fi
qv7=$(cd "$1" && pwd)/cli/qv7
mkdir -p "$2"
out=$(cd "$2" && pwd)
data=${QV7_SHARED_DATA_DIR:-$root/../shared/data}
[ -x "$qv7" ] || {
  echo "$qv7 is not built" >&2
  exit 2
}

# run NAME ARGS...: qv7 ARGS, its output and warnings in NAME.out, its status in NAME.status.
run() {
  local name=$1
  shift
  "$qv7" "$@" >"$out/$name.out" 2>&1
  echo $? >"$out/$name.status"
}

corpora=()
for zip in brown udhr inaugural; do
  if [ -f "$data/$zip.zip" ]; then
    corpora+=("$zip:$data/$zip.zip")
  else
    echo "left out: no $data/$zip.zip"
  fi
done
corpora+=("samples:$root/samples")

for corpus in "${corpora[@]}"; do
  name=${corpus%%:*}
  path=${corpus#*:}
  run "$name-the-tsv" concord --format tsv the "$path"
  run "$name-the-json" concord --format json the "$path"
  run "$name-the-text" concord the "$path"
  run "$name-alternatives-right1" concord --format tsv --sort right1 --width 30 "the/a/an" "$path"
  run "$name-wildcards-left1" concord --format tsv --sort left1 --width 20 "free*/*tion" "$path"
  run "$name-file-case" concord --format tsv --sort file --case "The" "$path"
  run "$name-context" concord --format tsv --context people --horizon 3,3 of "$path"
  run "$name-phrase-limit" concord --format tsv --limit 2 --skip-punctuation "of the" "$path"
  run "$name-regex" concord --format tsv --regex "\\b[Ff]reedom\\b" --regex "[0-9]{4}" "$path"
  run "$name-regex-text" concord --width 12 --regex "(?i)liberty|justice" "$path"
  run "$name-icu" concord --format tsv --words icu --width 10 "human/right*" "$path"
  run "$name-bytes-1252" concord --format tsv --bytes --locale 0x0409 --width 15 "the" "$path"
  run "$name-codepage-auto" concord --format json --codepage auto --width 15 "and" "$path"
  run "$name-width0" concord --format tsv --width 0 "be" "$path"
done

# A corpus of problems between readable texts.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qv7-concord-outputs.XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
mkdir -p "$scratch/corpus/sub"
cd "$scratch" || exit 1
printf 'The cat sat on the mat.\n' >corpus/a.txt
printf 'A dog and the cat.\n' >corpus/sub/b.txt
ln -s gone.txt corpus/c-broken.txt
printf 'PK\003\004 not a document' >corpus/d-report.docx
/usr/bin/python3 - <<'EOF'
import zipfile
# Members dated alike in every run, so that the archives' bytes (and checksums) are the same.
def member(name):
    return zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
# A member whose compressed bytes are damaged, between two good ones.
with zipfile.ZipFile("corpus/e-damaged.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(member("one.txt"), "the first member, the cat", zipfile.ZIP_DEFLATED)
    z.writestr(member("two.txt"), "the second member " * 50, zipfile.ZIP_DEFLATED)
    z.writestr(member("three.txt"), "the third member, the dog", zipfile.ZIP_DEFLATED)
data = bytearray(open("corpus/e-damaged.zip", "rb").read())
at = data.find(b"two.txt") + len(b"two.txt") + 5
data[at:at + 8] = b"\xff" * 8
open("corpus/e-damaged.zip", "wb").write(bytes(data))
# An archive cut off in the middle, and one hidden behind another name.
with zipfile.ZipFile("corpus/f-cut.zip", "w") as z:
    z.writestr(member("x.txt"), "the cut archive " * 20)
data = open("corpus/f-cut.zip", "rb").read()
open("corpus/f-cut.zip", "wb").write(data[: len(data) // 2])
with zipfile.ZipFile("corpus/g-inner.dat", "w") as z:
    z.writestr(member("inner.txt"), "the hidden cat")
EOF
for threads in 1 3; do
  run "problems-wordlist-threads$threads" wordlist --format tsv --recurse --threads "$threads" corpus
  run "problems-keywords-threads$threads" keywords --format tsv --recurse --max-p 1 \
    --threads "$threads" corpus --reference corpus/a.txt
done
run problems-concord concord --format tsv --recurse the corpus corpus/e-damaged.zip missing.txt
run problems-concord-text concord --recurse cat corpus
run problems-collocates collocates --format tsv --recurse the corpus
run problems-detect detect --format tsv --recurse --zip-mask "*" corpus
run problems-sort-lines sort-lines --order "a,b,c" corpus/d-report.docx
echo "$(ls "$out" | grep -c '\.out$') outputs in $out"
