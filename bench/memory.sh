#!/usr/bin/env bash
# Peak resident memory of sortlab on long input and on the session benchmark's script, beside an
# empty C program linked as sortlab is, and an empty C++ program that prints one line with
# std::cout. The programs run in turn, 21 rounds, each figure the median of its runs and each ratio
# the median of the rounds' own ratios: where the kernel happens to place the C library moves a
# single run's peak by up to 100 KiB, and a round's two runs meet the machine alike.
# Needs GNU time (Debian: time).
# Usage: bench/memory.sh BUILD_DIR (built with -DSORTLAB_BENCH=ON).
set -euo pipefail
build=${1:-build-bench}
once() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
median() { sort -n | sed -n 11p; }
long() { head -c 100M /dev/zero | tr '\0' "$1"; }
input=$(mktemp)
rounds=$(mktemp)
trap 'rm -f "$input" "$rounds"' EXIT

if readelf -l "$build/sortlab" | grep -q 'Requesting program interpreter'; then
  echo "sortlab and the empty C program: linked with the shared C library"
else
  echo "sortlab and the empty C program: linked statically"
fi
: > "$input"
echo "empty C++ program with std::cout:     $(for _ in $(seq 21); do once "$build/bench/hello" < "$input"; done | median) KiB"
for what in empty menu wait zeros short session; do
  case $what in
    empty)   text="no input:                            "; run() { :; } ;;
    menu)    text="a 100 MB line at a menu:             "; run() { long z; printf '\n4\n'; } ;;
    wait)    text="a 100 MB line at a wait for Enter:   "; run() { printf '3\n'; long z; printf '\n4\n'; } ;;
    zeros)   text="100 MB of zeros before a 3:          "; run() { long 0; printf '3\n\n4\n'; } ;;
    short)   text="a short session:                     "; run() { printf '1\n1\n\n2\n3\n\n3\n\n4\n'; } ;;
    session) text="the session benchmark's 4,000 rounds:"
             run() { for _ in $(seq 4000); do printf '1\n2\n\n3\n\n1\n3\n\n3\n\n1\n1\n\n'; done; printf '4\n'; } ;;
  esac
  run > "$input"
  for _ in $(seq 21); do
    echo "$(once "$build/bench/empty" < "$input") $(once "$build/sortlab" < "$input")"
  done > "$rounds"
  base=$(cut -d' ' -f1 "$rounds" | median)
  kib=$(cut -d' ' -f2 "$rounds" | median)
  ratio=$(awk '{ printf "%.2f\n", $2 / $1 }' "$rounds" | median)
  echo "$text sortlab $kib KiB, empty C program $base KiB, ratio $ratio"
done
