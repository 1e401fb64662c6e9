#!/usr/bin/env bash
# Runs one build's sortlab on every script of tests/transcripts/, and sortlab-compare on fixed
# command lines, and keeps each standard output with its exit status in OUT_DIR, so that the
# folders of two builds can be compared byte for byte. Standard error goes to OUT_DIR.stderr/, not
# compared, to explain a difference. The programs run under the emulator that the build's
# toolchain file names, or under EMULATOR... where given.
# Usage: .ci/transcripts.sh BUILD_DIR OUT_DIR [EMULATOR...]
set -uo pipefail
build=$1
out=$2
shift 2
if [ $# -gt 0 ]; then
  emulator=("$@")
else
  mapfile -t emulator < <(cmake -DBUILD="$build" -P "$(dirname "$0")/emulator.cmake")
fi
exe=""
[ -f "$build/sortlab.exe" ] && exe=.exe
errors="$out.stderr"
mkdir -p "$out" "$errors"
for script in tests/transcripts/*.txt; do
  name=$(basename "$script" .txt)
  "${emulator[@]}" "$build/sortlab$exe" < "$script" > "$out/$name.out" 2> "$errors/$name.err"
  echo "$?" > "$out/$name.status"
done
for args in "--csv --random 40 --seed 1" "--random 3 --seed 4294967295" "--random 0"; do
  name="compare ${args// /_}"
  # shellcheck disable=SC2086
  "${emulator[@]}" "$build/sortlab-compare$exe" $args > "$out/$name.out" 2> "$errors/$name.err" < /dev/null
  echo "$?" > "$out/$name.status"
done
