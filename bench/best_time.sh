# Sourced by the speed scripts.

# needs NAME [-f FILE...] [-x PROGRAM...]: ends the script with "NAME: skipped, ..." and status
# 0 unless /usr/bin/time is installed, every FILE exists and every PROGRAM is built, so a missing
# tool or data set never fails a run. Then makes the scratch folder $work, removed on exit.
needs() {
  local name=$1 kind=-f arg
  shift
  if [ ! -x /usr/bin/time ]; then
    echo "$name: skipped, /usr/bin/time (Debian package time) is not installed"
    exit 0
  fi
  for arg; do
    case $arg in
      -f | -x) kind=$arg ;;
      *)
        if [ "$kind" = -f ] && [ ! -f "$arg" ]; then
          echo "$name: skipped, no $arg"
          exit 0
        elif [ "$kind" = -x ] && [ ! -x "$arg" ]; then
          echo "$name: skipped, $arg is not built"
          exit 0
        fi
        ;;
    esac
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# best_time COMMAND: the best of $runs runs of a shell command as
# "CPU WALL" in seconds, CPU being the least user and system time of the command and its
# children (what the command costs, however busy the machine), WALL the least elapsed time
# (what a user waits, on a machine that is otherwise idle). Its last output is left in
# $work/out.
best_time() {
  local best="" start end
  for _ in $(seq 1 "$runs"); do
    start=$(date +%s.%N)
    /usr/bin/time -f '%U %S' -o "$work/cpu" bash -c "$1" >"$work/out"
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" -v c="$(cat "$work/cpu")" '
      BEGIN { split(c, t, " "); cpu = t[1] + t[2]; wall = e - s; split(b, o, " ");
              if (b != "" && o[1] < cpu) cpu = o[1]; if (b != "" && o[2] < wall) wall = o[2];
              printf "%.3f %.3f", cpu, wall }')
  done
  echo "$best"
}

# ratio A B: A / B to two decimals, or "-" when B is 0.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
