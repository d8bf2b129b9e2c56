# Sourced by the speed scripts. best_time COMMAND: the best of $runs runs of a shell command as
# "CPU WALL" in seconds, CPU being the user and system time of the command and its children
# (what the command costs, however busy the machine), WALL the elapsed time of the same run.
# Its last output is left in $work/out.
best_time() {
  local best="" start end
  for _ in $(seq 1 "$runs"); do
    start=$(date +%s.%N)
    /usr/bin/time -f '%U %S' -o "$work/cpu" bash -c "$1" >"$work/out"
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" -v c="$(cat "$work/cpu")" '
      BEGIN { split(c, t, " "); cpu = t[1] + t[2]; split(b, o, " ");
              if (b == "" || cpu < o[1]) printf "%.3f %.3f", cpu, e - s; else print b }')
  done
  echo "$best"
}

# ratio A B: A / B to two decimals, or "-" when B is 0.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
