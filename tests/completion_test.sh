#!/usr/bin/env bash
# The bash completion of the three programs, called as bash calls it (COMP_WORDS, COMP_CWORD) in a
# scratch folder of known files, against the options and kinds the manual pages list, and the
# methods that sortlab-trace's description lists, read by jq.
# Usage: tests/completion_test.sh COMPLETION_SCRIPT FOLDER_OF_THE_PROGRAMS
set -uo pipefail
# The methods are read by jq (Debian: jq); without it the test is skipped.
command -v jq > /dev/null || { echo "jq is not installed: the completion was not checked"; exit 77; }
script=$(realpath "$1")
PATH=$(realpath "$2"):$PATH
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch plot.svg rows.csv values.txt
mkdir folder
# shellcheck source=SCRIPTDIR/../completion/sortlab.bash
source "$script"
failed=0

# The words offered for the command line WORDS..., the last being the one at the cursor, sorted
# and on one line.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    local registered function
    registered=$(complete -p "$1") || { echo "no completion for $1"; return; }
    function=${registered##*-F }
    function=${function%% *}
    "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

# EXPECTED (sorted, space-separated) for the command line after the "|".
expect() {
    local expected=$1
    shift
    local got
    got=$(offered "$@")
    if [[ $got != "$expected" ]]; then
        printf 'FAILED: %s\n  expected: %s\n  offered:  %s\n' "$*" "$expected" "$got"
        failed=1
    fi
}

compare_options="--all --budget= --csv --describe --distribution= --fractions --full-counts --hardest-by= --hardest= --help --inputs= --jobs= --methods= --per-array= --random= --report= --seed= --sizes= --spread --svg= --values= --version"
trace_options="--array= --csv --describe --every= --full-counts --help --input= --play --questions= --quiz --seed= --size= --text --values= --version"
kinds="ascending descending few nearly organ permutation random zero"
# sortlab-compare also computes every ordering and the hardest arrays.
compare_kinds="all ascending descending few hardest nearly organ permutation random zero"
files="folder plot.svg rows.csv values.txt"
# Each companion's description is JSON, as jq reads it.
for program in sortlab-compare sortlab-trace; do
    "$program" --describe | jq -e .options > /dev/null || { echo "FAILED: $program --describe"; failed=1; }
done
# The methods, sorted, and those that start with h.
methods=$(sortlab-trace --describe | jq -r '.methods[].name' | LC_ALL=C sort | tr '\n' ' ')
methods=${methods% }
h_methods=$(tr ' ' '\n' <<< "$methods" | grep '^h' | tr '\n' ' ')
h_methods=${h_methods% }

expect "$compare_options" sortlab-compare ""
expect "$compare_options" sortlab-compare --csv ""
expect "--seed= --sizes= --spread --svg=" sortlab-compare --s
expect "--values= --version" sortlab-compare --v
expect "--version" sortlab-compare --ve
expect "$compare_kinds" sortlab-compare --inputs ""
expect "$compare_kinds" sortlab-compare --inputs = ""
expect "random,organ" sortlab-compare --inputs random,o
expect "few,nearly,all few,nearly,ascending few,nearly,descending few,nearly,hardest few,nearly,organ few,nearly,permutation few,nearly,random few,nearly,zero" \
    sortlab-compare --inputs few,nearly,
expect "" sortlab-compare --random ""
expect "" sortlab-compare --sizes 100,
# "-" is standard output, for every file a program writes or reads.
expect "- $files" sortlab-compare --svg ""
expect "plot.svg" sortlab-compare --svg = pl
expect "- $files" sortlab-compare --per-array ""
expect "- $files" sortlab-compare --report ""
expect "- $files" sortlab-compare --values ""
[[ $methods == *heap*hoare*shell* ]] || { echo "FAILED: the description lists no methods"; failed=1; }
expect "$methods" sortlab-trace ""
expect "$h_methods" sortlab-trace h
expect "all $methods" sortlab-compare --methods ""
# A LIST of methods goes on after its last comma, each method once.
after_heap=$(for method in all $methods; do [[ $method != heap ]] && echo "heap,$method"; done |
    LC_ALL=C sort | tr '\n' ' ')
expect "${after_heap% }" sortlab-compare --methods heap,
expect "$trace_options" sortlab-trace hoare ""
expect "--input=" sortlab-trace hoare --inp
expect "$kinds" sortlab-trace shell --input ""
expect "- $files" sortlab-trace heap --values ""
expect "values.txt" sortlab-trace heap --values v
expect "" sortlab-trace heap --array ""
expect "all counts moves scans splits" sortlab-trace heap --quiz --questions ""
expect "moves,all moves,counts moves,scans moves,splits" sortlab-trace heap --questions moves,
expect "pass step" sortlab-trace heap --every ""
expect "" sortlab-trace heap --size ""
# sortlab takes no arguments: nothing to offer, but a file to read from or write to.
expect "" sortlab ""
expect "" sortlab pl
expect "values.txt" sortlab "<" v
expect "plot.svg" sortlab ">" p
exit $failed
