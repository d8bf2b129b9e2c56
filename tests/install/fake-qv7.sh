#!/usr/bin/env bash
# A stand-in for qv7 whose help texts hold what roff and completion can get wrong: lines that
# start with a dot or an apostrophe, backslashes, options with and without values, and a
# command name with a hyphen; its overview lists a corpus job and a runtime tool.
case "$*" in
  --help)
    printf '%s\n' "usage: qv7 <command> [options] [operands]" "       qv7 --version" "" \
      "Corpus jobs:" "  alpha       the first" "" "Runtime tools:" "  beta-two    the second" "" \
      "'qv7 <command> --help' describes."
    ;;
  "alpha --help")
    printf '%s\n' "usage: qv7 alpha [options] FILE" "" ".dot starts this line" \
      "'quote starts this line" 'a back\slash and a-hyphen' "" "Options:" \
      "  --out FILE            where the output goes" "  --flag                a switch" \
      "  --format F            text, tsv or json" "  --help                print this help"
    ;;
  "beta-two --help")
    printf '%s\n' "usage: qv7 beta-two [options]" "" "Options:" \
      "  --beta-only           only here" "  --help                print this help"
    ;;
  *) exit 2 ;;
esac
