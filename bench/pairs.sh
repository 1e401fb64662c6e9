#!/usr/bin/env bash
# Commands run in turn, one after the other in every round, so that a busy moment of a shared
# machine weighs on all of them alike: for each, the median of its CPU time (perf stat's
# task-clock, of the first command of a pipeline) and of its wall time, and the median of every
# round's own ratio to the first command, by CPU time and by wall time. A command is a line of the
# shell, its redirections and pipes included; with CORE set, the first command of each pipeline
# runs pinned to that core (taskset), the measure included, so that the pin costs nothing measured.
# Usage: [CORE=N] bench/pairs.sh ROUNDS COMMAND... (perf: Debian's linux-perf)
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: bench/pairs.sh ROUNDS COMMAND..." >&2; exit 2; }
rounds=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

pin=()
[ -z "${CORE:-}" ] || pin=(taskset -c "$CORE")
for _ in $(seq "$rounds"); do
  k=0
  for command in "$@"; do
    start=$EPOCHREALTIME
    eval "${pin[*]} perf stat -x, -e task-clock -o $work/stat -- $command"
    end=$EPOCHREALTIME
    cpu=$(grep task-clock "$work/stat" | cut -d, -f1)
    echo "$cpu $(echo "($end - $start) * 1000" | bc -l)" >> "$work/$k"
    k=$((k + 1))
  done
done

k=0
for command in "$@"; do
  paste "$work/0" "$work/$k" > "$work/pairs"
  cpu=$(cut -d' ' -f1 "$work/$k" | median)
  wall=$(cut -d' ' -f2 "$work/$k" | median)
  cpu_ratio=$(awk '{ split($0, f, /[ \t]+/); printf "%.6f\n", f[3] / f[1] }' "$work/pairs" | median)
  wall_ratio=$(awk '{ split($0, f, /[ \t]+/); printf "%.6f\n", f[4] / f[2] }' "$work/pairs" | median)
  printf 'cpu %8.2f ms  wall %8.2f ms  ratio cpu %5.2f  wall %5.2f  %s\n' \
    "$cpu" "$wall" "$cpu_ratio" "$wall_ratio" "$command"
  k=$((k + 1))
done
