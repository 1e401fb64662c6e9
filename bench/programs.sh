#!/usr/bin/env bash
# Whole programs timed side by side by hyperfine (Debian: hyperfine): sortlab's scripted session
# beside the floor program and cat, to /dev/null and through a pipe whose reader runs on another
# core; sortlab's start-up beside an empty C program and an empty C++ program; sortlab-trace's CSV
# beside cat of the same bytes; sortlab-compare on one thread, on 7 and on 15; and, given a
# WebAssembly build, sortlab-compare under Node.js beside the native one, one thread each.
# hyperfine runs the commands of one table in turn, warmed up, and gives each one's time relative
# to the fastest; the shell it starts each command through is measured first and taken off.
# Usage: bench/programs.sh [BUILD_DIR] [ROUNDS] [WEB_BUILD_DIR] (built with -DSORTLAB_BENCH=ON;
# ROUNDS 40000; the WebAssembly build by cmake/toolchains/emscripten.cmake).
set -euo pipefail
build=${1:-build-bench}
rounds=${2:-40000}
web=${3:-}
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

echo "== sortlab-trace shell --csv beside cat of the same bytes"
"$build/sortlab-trace" shell --csv > "$work/trace.csv"
hyperfine -N "${options[@]}" --output=null \
  -n trace "taskset -c 0 $build/sortlab-trace shell --csv" \
  -n cat "taskset -c 0 cat $work/trace.csv"

# The efficiency on J threads is the one thread's time over J times theirs: hyperfine's "times
# faster" over J.
echo "== sortlab-compare --random 300000 on 1, 7 and 15 threads"
hyperfine -N --warmup 1 --min-runs 5 --style basic --output=null \
  -n "jobs 1" "$build/sortlab-compare --random 300000 --jobs 1" \
  -n "jobs 7" "$build/sortlab-compare --random 300000 --jobs 7" \
  -n "jobs 15" "$build/sortlab-compare --random 300000 --jobs 15"

if [ -n "$web" ]; then
  echo "== sortlab-compare --random 100000 --jobs 1, native and WebAssembly under Node.js"
  hyperfine -N --warmup 1 --min-runs 5 --style basic --output=null \
    -n native "taskset -c 0 $build/sortlab-compare --random 100000 --jobs 1" \
    -n wasm "taskset -c 0 node $web/sortlab-compare.js --random 100000 --jobs 1"
fi
