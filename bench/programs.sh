#!/usr/bin/env bash
# Whole programs timed side by side by hyperfine (Debian: hyperfine): sortlab's scripted session
# beside the floor program and cat, to /dev/null and through a pipe whose reader runs on another
# core, and sortlab's start-up beside an empty C program and an empty C++ program. hyperfine runs
# the commands of one table in turn, warmed up, and gives each one's time relative to the fastest;
# the shell it starts each command through is measured first and taken off.
# Usage: bench/programs.sh [BUILD_DIR] [ROUNDS] (built with -DSORTLAB_BENCH=ON; ROUNDS 40000).
set -euo pipefail
build=${1:-build-bench}
rounds=${2:-40000}
for program in "$build/sortlab" "$build/bench/sortlab_floor" "$build/bench/empty" \
  "$build/bench/hello"; do
  [ -x "$program" ] || { echo "no $program: build with -DSORTLAB_BENCH=ON" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The script fills 1..200 and views it, fills 200..1 and views it, and fills at random, ROUNDS
# times, then ends: 40,000 rounds are about 520,000 screens and 220 MB of output.
for _ in $(seq "$rounds"); do printf '1\n2\n\n3\n\n1\n3\n\n3\n\n1\n1\n\n'; done > "$work/script"
printf '4\n' >> "$work/script"
"$build/sortlab" < "$work/script" > "$work/output"
printf '4\n' > "$work/exit"

# The producer on core 0 and, through a pipe, the reader on core 1, so that neither waits for
# the other's turn on one core.
producer="taskset -c 0"
reader="taskset -c 1 cat > /dev/null"
options=(--warmup 3 --min-runs 20 --style basic)

echo "== the session, $rounds rounds, to /dev/null"
hyperfine "${options[@]}" \
  -n sortlab "$producer $build/sortlab < $work/script > /dev/null" \
  -n floor "$producer $build/bench/sortlab_floor < $work/script > /dev/null" \
  -n cat "$producer cat < $work/output > /dev/null"

echo "== the session, $rounds rounds, through a pipe to a reader on another core"
hyperfine "${options[@]}" \
  -n sortlab "$producer $build/sortlab < $work/script | $reader" \
  -n floor "$producer $build/bench/sortlab_floor < $work/script | $reader" \
  -n cat "$producer cat < $work/output | $reader"

echo "== start-up: a session that only ends"
hyperfine "${options[@]}" \
  -n sortlab "$build/sortlab < $work/exit > /dev/null" \
  -n empty_c "$build/bench/empty < /dev/null > /dev/null" \
  -n hello "$build/bench/hello < /dev/null > /dev/null"
