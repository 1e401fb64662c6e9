#!/usr/bin/env bash
# Runs one build's sortlab on every script of tests/transcripts/, and sortlab-compare and
# sortlab-trace on fixed command lines, and keeps each standard output with its exit status in
# OUT_DIR, so that the folders of two builds can be compared byte for byte. Standard error goes to
# OUT_DIR.stderr/, not compared, to explain a difference. The programs run under the emulator that
# the build's toolchain file names, or under EMULATOR... where given.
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
[ -f "$build/sortlab.js" ] && exe=.js  # WebAssembly, run by the emulator node
errors="$out.stderr"
mkdir -p "$out" "$errors"
for script in tests/transcripts/*.txt; do
  name=$(basename "$script" .txt)
  "${emulator[@]}" "$build/sortlab$exe" < "$script" > "$out/$name.out" 2> "$errors/$name.err"
  echo "$?" > "$out/$name.status"
done
every=ascending,descending,zero,organ,random,permutation,nearly,few
for args in "--csv --random 40 --seed 1" "--random 3 --seed 4294967295" "--random 0" \
  "--sizes 2,7,50,1000 --inputs $every --random 5 --seed 3" \
  "--csv --sizes 800,100,400,200 --inputs organ,few,nearly --random 7 --jobs 3" \
  "--sizes 16,32,64 --inputs permutation --random 9 --jobs 1" \
  "--sizes 10,20,40 --inputs nearly,permutation --random 4 --per-array @/compare_rows.csv" \
  "--sizes 10,100,1000 --inputs $every --random 6 --svg @/compare_growth.svg" \
  "--inputs $every --random 30 --svg @/compare_bars.svg" \
  "--all --sizes 2,5,8 --csv --spread --fractions --jobs 3 --distribution @/compare_all.csv" \
  "--inputs hardest,random --sizes 9,100 --methods heap,hoare --random 20 --budget 4000 --spread --hardest @/" \
  "--inputs hardest --sizes 13,40 --hardest-by M --budget 3200 --seed 11 --csv --hardest @/" \
  "--all --sizes 3,7 --full-counts --csv --spread --fractions --distribution @/compare_all_full.csv" \
  "--inputs all,hardest,few --sizes 4,7 --full-counts --random 5 --spread --hardest @/" \
  "--all --sizes 13,14 --methods heap,hoare --fractions --full-counts" \
  "--all --sizes 15,16 --methods hoare --csv --spread --distribution @/compare_counted.csv" \
  "--all --sizes 17,60,100 --methods hoare --fractions --full-counts" \
  "--csv --random 40 --seed 1 --full-counts" \
  "--sizes 10,50 --random 40 --seed 1 --full-counts --svg @/compare_growth_full.svg" \
  "--methods all --sizes 2,7,50 --inputs $every,all --random 5 --full-counts --spread" \
  "--methods all --inputs hardest --sizes 5,30 --budget 4000 --hardest @/" \
  "--methods all --sizes 10,100 --inputs $every --random 6 --svg @/compare_all_methods.svg"; do
  # A file that a command line writes, @/NAME, is kept in OUT_DIR beside its output.
  name="compare ${args// /_}"
  name=${name//@\//}
  # shellcheck disable=SC2086
  "${emulator[@]}" "$build/sortlab-compare$exe" ${args//@\//$out/} > "$out/$name.out" \
    2> "$errors/$name.err" < /dev/null
  echo "$?" > "$out/$name.status"
done
# A report shows its command line, so a run that writes one names its files as the folder
# OUT_DIR/FOLDER holds them and runs there: the same command line, and the same bytes, for every
# build. The second is the comparison page's run at compare.html?random=40&seed=1&csv, whose report
# the page's tests hold against this one.
here=$(cd "$build" && pwd)
inside() {
  local folder=$1 args=$2 name
  name="compare ${args// /_}"
  mkdir -p "$out/$folder"
  (
    cd "$out/$folder" || exit 1
    # shellcheck disable=SC2086
    "${emulator[@]}" "$here/sortlab-compare$exe" $args > "$name.out" 2> "$name.err" < /dev/null
    echo "$?" > "$name.status"
  )
  mv "$out/$folder/$name.out" "$out/$folder/$name.status" "$out/"
  mv "$out/$folder/$name.err" "$errors/"
}
inside report "--sizes 5,6,7 --inputs ascending,random,hardest,all --methods all --random 20 \
--full-counts --fractions --report compare_report.html"
inside page "--random 40 --seed 1 --csv --svg plot.svg --report report.html"
# The text and CSV traces of each method on the three fixed inputs and one random array, and on
# the random one with the full counts: every method that the build's own description lists.
mapfile -t methods < <("${emulator[@]}" "$build/sortlab-trace$exe" --describe < /dev/null |
  jq -r '.methods[].name')
[ ${#methods[@]} -gt 0 ] || { echo "sortlab-trace --describe lists no methods" >&2; exit 1; }
simple=$("${emulator[@]}" "$build/sortlab-trace$exe" --describe < /dev/null |
  jq -r '[.methods[] | select(.menu == null) | .name][0]')
# The description itself, from which the page tests take the methods' names.
"${emulator[@]}" "$build/sortlab-trace$exe" --describe > "$out/trace --describe.out" \
  2> "$errors/trace --describe.err" < /dev/null
echo "$?" > "$out/trace --describe.status"
for method in "${methods[@]}"; do
  for input in ascending descending zero "random --seed 2026 --array 3" \
    "random --seed 2026 --array 3 --full-counts"; do
    for form in text csv; do
      args="$method --input $input --$form"
      name="trace ${args// /_}"
      # shellcheck disable=SC2086
      "${emulator[@]}" "$build/sortlab-trace$exe" $args > "$out/$name.out" \
        2> "$errors/$name.err" < /dev/null
      echo "$?" > "$out/$name.status"
    done
  done
done
# The CSV trace of each method on eight values of one's own, the array that the trace page's
# tests give in its address (trace.html?values=5,3,8,1,9,2,7,4).
printf '5 3 8 1 9 2 7 4\n' > "$out/eight.txt"
for method in "${methods[@]}"; do
  name="trace ${method}_--values_eight.txt_--csv"
  "${emulator[@]}" "$build/sortlab-trace$exe" "$method" --values "$out/eight.txt" --csv \
    > "$out/$name.out" 2> "$errors/$name.err" < /dev/null
  echo "$?" > "$out/$name.status"
done
# The practice of the moves on those eight values, one question a pass chosen by the seed 7: the
# exercise of the link trace.html?method=heap&values=5,3,8,1,9,2,7,4&quiz=moves&seed=7.
name="trace heap_--values_eight.txt_--quiz_--questions_moves_--seed_7_--csv"
"${emulator[@]}" "$build/sortlab-trace$exe" heap --values "$out/eight.txt" --quiz --questions moves \
  --seed 7 --csv > "$out/$name.out" 2> "$errors/$name.err" < /dev/null
echo "$?" > "$out/$name.status"
# The practice's questions of each method on one random array, as CSV and as text.
for method in "${methods[@]}"; do
  for args in "$method --input random --seed 7 --quiz --csv" \
    "$method --input random --seed 7 --quiz --text"; do
    name="trace ${args// /_}"
    # shellcheck disable=SC2086
    "${emulator[@]}" "$build/sortlab-trace$exe" $args > "$out/$name.out" \
      2> "$errors/$name.err" < /dev/null
    echo "$?" > "$out/$name.status"
  done
done
# The moves alone of the heap sort, asked before every step; every question of the Hoare sort and
# of the first method that sortlab's menu lacks, on eight values, short enough for a page's test
# to answer them all; and the Shell method's trace of the same eight values, which the pages' sound
# follows.
for args in "heap --input random --seed 7 --quiz --questions moves --every step --csv" \
  "hoare --size 8 --input random --seed 7 --quiz --every step --csv" \
  "$simple --size 8 --input random --seed 7 --quiz --csv" \
  "shell --size 8 --input random --seed 7 --csv"; do
  name="trace ${args// /_}"
  # shellcheck disable=SC2086
  "${emulator[@]}" "$build/sortlab-trace$exe" $args > "$out/$name.out" 2> "$errors/$name.err" \
    < /dev/null
  echo "$?" > "$out/$name.status"
done
