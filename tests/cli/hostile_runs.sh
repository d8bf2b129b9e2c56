#!/usr/bin/env bash
# qv7 run against hostile outputs and inputs, one case per call:
#
#   hostile_runs.sh QV7 SOURCE_ROOT SANITIZED CASE
#
# Each case works in a fresh temporary folder (removed afterwards), runs qv7 under `timeout`
# (and, in builds without AddressSanitizer, under an address-space limit), and checks its exit
# status, its messages and the files it leaves. Prints "ok CASE" and exits 0, or says what
# differs and exits 1.
set -uo pipefail
qv7=$1
fixtures=$2/tests/fixtures
text=$2/samples/text-en.txt
sanitized=$3
case_name=$4
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
  echo "FAIL $case_name: $*" >&2
  exit 1
}

# Runs qv7 with a guard of time and memory; its status in $status, its output in out and err.
run() {
  local guard=(timeout 60)
  if [ "$sanitized" != ON ]; then guard+=(prlimit --as=3000000000); fi
  "${guard[@]}" "$qv7" "$@" >out 2>err
  status=$?
}

expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, wanted $1; stderr: $(cat err)"; }
expect_err() { grep -q -- "$1" err || fail "stderr lacks '$1': $(cat err)"; }
expect_out() { grep -q -- "$1" out || fail "stdout lacks '$1': $(head -c 2000 out)"; }
expect_names() {  # the names in the folder, sorted, as one line
  local names
  names=$(ls -A | grep -v -x -e out -e err | sort | xargs)
  [ "$names" = "$1" ] || fail "folder holds '$names', wanted '$1'"
}

case $case_name in
  write_error)
    # Output that cannot be written fails the run, with the reason.
    "$qv7" wordlist --format tsv "$fixtures/wordlist" >/dev/full 2>err
    status=$?
    expect_status 1
    expect_err "^qv7: write error: No space left on device$"
    ;;
  write_protected)
    # A write-protected picture is left alone, unless --force replaces it (keeping its mode).
    echo old >ro.png
    chmod 444 ro.png
    run concord --png ro.png --limit 1 the "$text"
    expect_status 1
    expect_err "write-protected"
    [ "$(cat ro.png)" = old ] || fail "ro.png was changed"
    run concord --png ro.png --limit 1 --force the "$text"
    expect_status 0
    [ "$(head -c 4 ro.png | tail -c 3)" = PNG ] || fail "ro.png is not the new picture"
    [ "$(stat -c %a ro.png)" = 444 ] || fail "ro.png lost its mode"
    expect_names "ro.png"
    ;;
  file_size_limit)
    # A picture beyond the file-size limit fails with EFBIG and leaves no temporary file.
    echo old >out.png
    timeout 60 prlimit --fsize=512 "$qv7" concord --png out.png --limit 1 the "$text" >out 2>err
    status=$?
    expect_status 1
    expect_err "File too large"
    [ "$(cat out.png)" = old ] || fail "out.png was changed"
    expect_names "out.png"
    ;;
  endless_device)
    # /dev/zero as a text, and as a lemma list, is refused at the cap (and then no text was read).
    run detect --quick /dev/zero
    expect_status 1
    expect_err "/dev/zero: .*limit"
    expect_err "no text could be read"
    run wordlist /dev/zero
    expect_err "/dev/zero: .*limit"
    run lookup /dev/zero word
    expect_status 1
    expect_err "/dev/zero"
    ;;
  pipe_operand)
    # A pipe named as bash names a process substitution, and a FIFO, are read as streams.
    run wordlist --format tsv --info <(printf 'a b a')
    expect_status 0
    expect_err "^# texts=1 tokens=3 types=2"
    mkfifo fifo
    (printf 'c d c d c' >fifo &)
    run wordlist --format tsv --info fifo
    expect_status 0
    expect_err "^# texts=1 tokens=5 types=2"
    ;;
  utf16_cut_short)
    # A UTF-16 text with an odd last byte is still UTF-16: every hit found, the cut reported.
    run concord the "$fixtures/text/utf16le-cut-short.txt"
    expect_status 0
    expect_out "^100 hits in 1 texts"
    expect_err "utf16le-cut-short.txt: UTF-16 of an odd number of bytes"
    run wordlist --format tsv --info "$fixtures/text/utf16le-cut-short.txt"
    expect_err "^# texts=1 tokens=200 types=2"
    expect_err "odd number of bytes"
    ;;
  control_names)
    # Control characters of file names are escaped in text and tsv, as in json.
    mkdir texts
    printf 'alpha beta\n' >"texts/a$(printf '\033')[31mred.txt"
    for format in text tsv; do
      run detect --format "$format" texts
      expect_status 0
      expect_out 'a\\u001b\[31mred.txt'
      if grep -q "$(printf '\033')" out; then fail "an escape character reached the $format output"; fi
    done
    ;;
  doctor_large_entry)
    # doctor reads an entry's first bytes only, whatever size it declares.
    run doctor --format tsv "$fixtures/doctor/huge-declared-size.zip"
    expect_status 0
    expect_out "not a saved list"
    ;;
  *)
    fail "no such case"
    ;;
esac
echo "ok $case_name"
