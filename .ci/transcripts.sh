#!/usr/bin/env bash
# Runs one build's sortlab on every script of tests/transcripts/, and sortlab-compare and
# sortlab-trace on fixed command lines, and keeps each standard output with its exit status in
# OUT_DIR, so that the folders of two builds can be compared byte for byte.
# Usage: .ci/transcripts.sh BUILD_DIR OUT_DIR [EMULATOR...]
set -uo pipefail
build=$1
out=$2
shift 2
exe=""
[ -f "$build/sortlab.exe" ] && exe=.exe
mkdir -p "$out"
for script in tests/transcripts/*.txt; do
  name=$(basename "$script" .txt)
  "$@" "$build/sortlab$exe" < "$script" > "$out/$name.out" 2> /dev/null
  echo "$?" > "$out/$name.status"
done
for args in "--csv --random 40 --seed 1" "--random 3 --seed 4294967295" "--random 0"; do
  name="compare ${args// /_}"
  # shellcheck disable=SC2086
  "$@" "$build/sortlab-compare$exe" $args > "$out/$name.out" 2> /dev/null < /dev/null
  echo "$?" > "$out/$name.status"
done
# The text and CSV traces of each method on the three fixed inputs and one random array.
for method in shell heap hoare; do
  for input in ascending descending zero "random --seed 2026 --array 3"; do
    for form in text csv; do
      args="$method --input $input --$form"
      name="trace ${args// /_}"
      # shellcheck disable=SC2086
      "$@" "$build/sortlab-trace$exe" $args > "$out/$name.out" 2> /dev/null < /dev/null
      echo "$?" > "$out/$name.status"
    done
  done
done
