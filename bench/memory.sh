#!/usr/bin/env bash
# Peak resident memory of sortlab on long input and on the session benchmark's script, beside an
# empty C program (and one linked statically, as sortlab is) and an empty C++ program that prints
# one line with std::cout. Each figure is the median of 21 runs: where the kernel happens to place
# the C library moves a single run's peak by up to 100 KiB. Needs GNU time (Debian: time).
# Usage: bench/memory.sh BUILD_DIR (built with -DSORTLAB_BENCH=ON).
set -euo pipefail
build=${1:-build-bench}
once() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
# The median of 21 runs of the command, its standard input taken from the file $input.
peak() { for _ in $(seq 21); do once "$@" < "$input"; done | sort -n | sed -n 11p; }
long() { head -c 100M /dev/zero | tr '\0' "$1"; }
input=$(mktemp)
trap 'rm -f "$input"' EXIT

: > "$input"
base=$(peak "$build/bench/empty")
echo "empty C program:                       $base KiB"
echo "empty C++ program with std::cout:      $(peak "$build/bench/hello") KiB"
if [ -x "$build/bench/empty_static" ]; then
  echo "empty C program, linked statically:    $(peak "$build/bench/empty_static") KiB"
fi
for what in menu wait zeros short session; do
  case $what in
    menu)    text="a 100 MB line at a menu:             "; run() { long z; printf '\n4\n'; } ;;
    wait)    text="a 100 MB line at a wait for Enter:   "; run() { printf '3\n'; long z; printf '\n4\n'; } ;;
    zeros)   text="100 MB of zeros before a 3:          "; run() { long 0; printf '3\n\n4\n'; } ;;
    short)   text="a short session:                     "; run() { printf '1\n1\n\n2\n3\n\n3\n\n4\n'; } ;;
    session) text="the session benchmark's 4,000 rounds:"
             run() { for _ in $(seq 4000); do printf '1\n2\n\n3\n\n1\n3\n\n3\n\n1\n1\n\n'; done; printf '4\n'; } ;;
  esac
  run > "$input"
  kib=$(peak "$build/sortlab")
  echo "$text $kib KiB ($(( (kib * 100 + base / 2) / base ))% of the empty C program)"
done
