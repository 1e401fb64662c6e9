#!/usr/bin/env bash
# Peak memory of sortlab on long input, beside an empty C++ program that prints one line.
# Needs GNU time (Debian: time). Usage: bench/memory.sh BUILD_DIR (built with -DSORTLAB_BENCH=ON).
set -euo pipefail
build=${1:-build-bench}
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
long() { head -c 100M /dev/zero | tr '\0' "$1"; }

base=$(peak "$build/bench/hello")
echo "empty C++ program:                  $base KiB"
for what in menu wait zeros short; do
  case $what in
    menu)  text="a 100 MB line at a menu:           "; run() { long z; printf '\n4\n'; } ;;
    wait)  text="a 100 MB line at a wait for Enter: "; run() { printf '3\n'; long z; printf '\n4\n'; } ;;
    zeros) text="100 MB of zeros before a 3:        "; run() { long 0; printf '3\n\n4\n'; } ;;
    short) text="a short session:                   "; run() { printf '1\n1\n\n2\n3\n\n3\n\n4\n'; } ;;
  esac
  kib=$(run | peak "$build/sortlab")
  echo "$text $kib KiB ($(( (kib * 100 + base / 2) / base ))% of the empty program)"
done
