#!/usr/bin/env bash
# The man page and bash completion made from help texts: made from a stand-in qv7 whose help
# holds lines roff would swallow, the page keeps every line when rendered and completion offers
# commands, options and values by the command given; the files made from the real qv7 complete
# its commands and options.
#
#   help-files-test.sh MAN_PAGE COMPLETION   (the files the build made from the real qv7)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qv7-help-files.XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $1" >&2
  failures=$((failures + 1))
}

bash "$root/scripts/make-qv7-help-files.sh" "$here/fake-qv7.sh" 9.9 "$scratch/fake.1" \
  "$scratch/fake.bash" || exit 1

# Rendered, every line of the help is there as written.
if command -v groff >/dev/null; then
  page=$(groff -man -Tutf8 -P-cbou -ww "$scratch/fake.1" 2>"$scratch/groff.err")
  [ -s "$scratch/groff.err" ] && fail "groff warns: $(cat "$scratch/groff.err")"
  for text in ".dot starts this line" "'quote starts this line" 'a back\slash and a-hyphen' \
    "qv7 alpha [options] FILE" "--out FILE" "where the output goes" "beta-two" "--beta-only"; do
    grep -qF -- "$text" <<<"$page" || fail "the rendered page lacks: $text"
  done
  # The corpus jobs and the runtime tools in sections of their own, the examples after them.
  sections=$(grep -E '^(CORPUS JOBS|RUNTIME TOOLS|EXAMPLES|EXIT STATUS|   alpha|   beta-two)' \
    <<<"$page" | xargs)
  [ "$sections" = "CORPUS JOBS alpha RUNTIME TOOLS beta-two EXAMPLES EXIT STATUS" ] ||
    fail "the page's sections are: $sections"
  grep -qF -- "qv7 concord --width 40 --sort right1 liberty corpus/" <<<"$page" ||
    fail "the rendered page lacks its examples"
else
  echo "groff is not installed: the rendering is not checked"
fi

# completes <completion file> <expected words> <words typed...>: the last word is the one
# being completed. Runs in the scratch folder, which holds the files "xfile" and "-xfile".
completes() {
  local file=$1 expected=$2
  shift 2
  local got
  got=$(cd "$scratch" && bash -c 'source "$1"; shift; COMP_WORDS=("$@")
          COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _qv7; echo "${COMPREPLY[*]}"' _ "$file" "$@")
  [ "$got" = "$expected" ] || fail "completing '$*' gave '$got', not '$expected'"
}
touch "$scratch/xfile" "$scratch/-xfile"
fake=$scratch/fake.bash
completes "$fake" "alpha" qv7 al
completes "$fake" "--help --version" qv7 --
completes "$fake" "beta-two" qv7 b
completes "$fake" "--flag --format" qv7 alpha --f
completes "$fake" "--beta-only" qv7 beta-two --b
completes "$fake" "" qv7 beta-two --f
completes "$fake" "text tsv json" qv7 alpha --format ""
completes "$fake" "xfile" qv7 alpha --out x
completes "$fake" "xfile" qv7 alpha --flag x
completes "$fake" "-xfile" qv7 alpha --out -x
completes "$fake" "--flag --format" qv7 alpha --flag --f
real=$(realpath "$2")
completes "$real" "concord collocates" qv7 co
completes "$real" "--format --format-in" qv7 concord --form
completes "$real" "--zip-mask" qv7 detect --zip

grep -q '^\.SS concord$' "$1" || fail "the man page $1 has no section for concord"
grep -q '^\.SH EXAMPLES$' "$1" || fail "the man page $1 has no examples"
completes "$real" "--version" qv7 --v
[ "$failures" -eq 0 ]
