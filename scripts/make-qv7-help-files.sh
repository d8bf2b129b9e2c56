#!/usr/bin/env bash
# Makes qv7's man page and its bash completion from its own help texts, so that both follow
# the commands and options as they are:
#
#   make-qv7-help-files.sh QV7 VERSION MAN_PAGE COMPLETION
#
# The commands come from the lists of `qv7 --help` (under "Corpus jobs:" and "Runtime tools:");
# each command's section of the man page is its `qv7 COMMAND --help`, in those two groups, and
# its options for completion are the lines of that help that start with "  -" (an option
# followed by one space and a word takes a value). The page ends with examples
# (qv7-examples.roff beside this script).
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 QV7 VERSION MAN_PAGE COMPLETION" >&2
  exit 2
fi
qv7=$1
version=$2
man_page=$3
completion=$4

overview=$("$qv7" --help)
# listed HEADING: the commands listed under that heading of the overview.
listed() {
  awk -v heading="$1:" '$0 == heading { on = 1; next } on && /^$/ { on = 0 } on { print $1 }' \
    <<<"$overview"
}
jobs=$(listed "Corpus jobs")
tools=$(listed "Runtime tools")
commands="$jobs $tools"
if [ -z "$jobs" ] || [ -z "$tools" ]; then
  echo "$0: '$qv7 --help' lists no corpus jobs or no runtime tools" >&2
  exit 1
fi

# Help text to roff: backslashes and hyphens escaped, a line starting with a dot or an apostrophe
# (a roff request otherwise) guarded, blank lines starting paragraphs, option lines as tagged
# paragraphs. The first line, "usage: ...", becomes the command's synopsis.
help_to_roff() {
  awk '
    function esc(s) {
      gsub(/\\/, "\\\\e", s)
      gsub(/-/, "\\\\-", s)
      if (s ~ /^[.\047]/) s = "\\&" s
      return s
    }
    NR == 1 { sub(/^usage: /, ""); print ".PP"; print "\\fB" esc($0) "\\fR"; next }
    /^$/ { paragraph = 1; next }
    /^  -/ {
      option = $1
      line = $0
      sub(/^  [^ ]+/, "", line)
      value = ""
      if (line ~ /^ [^ ]/) { value = line; sub(/^ /, "", value); sub(/ .*/, "", value) }
      sub(/^ [^ ]+/, "", line)
      sub(/^ +/, "", line)
      print ".TP"
      print "\\fB" esc(option) "\\fR" (value == "" ? "" : " \\fI" esc(value) "\\fR")
      print esc(line)
      paragraph = 0
      next
    }
    {
      if (paragraph) print ".PP"
      paragraph = 0
      line = $0
      sub(/^ +/, "", line)
      print esc(line)
    }'
}

write_man_page() {
  echo ".TH QV7 1 \"\" \"qv7 $version\" \"User Commands\""
  echo ".SH NAME"
  echo "qv7 \\- concordances, word lists, key words and collocations of texts"
  echo ".SH SYNOPSIS"
  echo "\\fBqv7\\fR \\fIcommand\\fR [\\fIoptions\\fR] [\\fIoperands\\fR]"
  echo ".br"
  echo "\\fBqv7\\fR \\fIcommand\\fR \\fB\\-\\-help\\fR"
  echo ".SH DESCRIPTION"
  echo "qv7 runs the jobs of the QV7 runtime libraries on texts, one command per job."
  echo "Commands that print rows take \\fB\\-\\-format text|tsv|json\\fR."
  echo "Errors are one line \\(lqqv7: ...\\(rq on standard error."
  local name
  echo ".SH \"CORPUS JOBS\""
  for name in $jobs; do
    echo ".SS $name"
    "$qv7" "$name" --help | help_to_roff
  done
  echo ".SH \"RUNTIME TOOLS\""
  for name in $tools; do
    echo ".SS $name"
    "$qv7" "$name" --help | help_to_roff
  done
  echo ".SH EXAMPLES"
  cat "$(dirname "$0")/qv7-examples.roff"
  echo ".SH \"EXIT STATUS\""
  echo "0 on success, 1 when the job failed, 2 on a usage error."
}

# Bash completion: command names first, then the options of the command given, option values
# and operands as file names (--format's values as words).
write_completion() {
  local words name help options valued
  words="$(echo $commands) --help --version"
  echo "# bash completion for qv7 $version, made from its help texts."
  echo "_qv7() {"
  echo "  local cur=\${COMP_WORDS[COMP_CWORD]} prev=\${COMP_WORDS[COMP_CWORD-1]}"
  echo "  COMPREPLY=()"
  echo "  if [ \"\$COMP_CWORD\" -eq 1 ]; then"
  echo "    COMPREPLY=(\$(compgen -W \"$words\" -- \"\$cur\"))"
  echo "    return"
  echo "  fi"
  echo "  local options= valued="
  echo "  case \${COMP_WORDS[1]} in"
  for name in $commands; do
    help=$("$qv7" "$name" --help)
    options=$(awk '/^  -/ { print $1 }' <<<"$help" | xargs)
    valued=$(awk '/^  -[^ ]+ [^ ]/ { print $1 }' <<<"$help" | xargs)
    echo "    $name) options=\"$options\" valued=\"$valued\" ;;"
  done
  echo "  esac"
  echo "  if [ \"\$prev\" = --format ] && [[ \" \$valued \" == *\" --format \"* ]]; then"
  echo "    COMPREPLY=(\$(compgen -W \"text tsv json\" -- \"\$cur\"))"
  echo "  elif [[ \" \$valued \" == *\" \$prev \"* ]] || [[ \$cur != -* ]]; then"
  echo "    COMPREPLY=(\$(compgen -f -- \"\$cur\"))"
  echo "  else"
  echo "    COMPREPLY=(\$(compgen -W \"\$options\" -- \"\$cur\"))"
  echo "  fi"
  echo "}"
  echo "complete -o filenames -F _qv7 qv7"
}

write_man_page >"$man_page.tmp"
write_completion >"$completion.tmp"
mv "$man_page.tmp" "$man_page"
mv "$completion.tmp" "$completion"
