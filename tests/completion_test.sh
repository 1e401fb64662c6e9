#!/usr/bin/env bash
# The bash completion of the three programs, called as bash calls it (COMP_WORDS, COMP_CWORD) in a
# scratch folder of known files, against the options, methods and kinds the manual pages list.
# Usage: tests/completion_test.sh COMPLETION_SCRIPT FOLDER_OF_THE_PROGRAMS
set -uo pipefail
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

compare_options="--all --budget= --csv --distribution= --fractions --full-counts --hardest-by= --hardest= --help --inputs= --jobs= --methods= --per-array= --random= --seed= --sizes= --spread --svg= --version"
trace_options="--array= --csv --full-counts --help --input= --play --seed= --text --values= --version"
kinds="ascending descending few nearly organ permutation random zero"
# sortlab-compare also computes every ordering and the hardest arrays.
compare_kinds="all ascending descending few hardest nearly organ permutation random zero"
files="folder plot.svg rows.csv values.txt"

expect "$compare_options" sortlab-compare ""
expect "$compare_options" sortlab-compare --csv ""
expect "--seed= --sizes= --spread --svg=" sortlab-compare --s
expect "--version" sortlab-compare --v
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
expect "heap hoare shell" sortlab-trace ""
expect "heap hoare" sortlab-trace h
expect "$trace_options" sortlab-trace hoare ""
expect "--input=" sortlab-trace hoare --inp
expect "$kinds" sortlab-trace shell --input ""
expect "- $files" sortlab-trace heap --values ""
expect "values.txt" sortlab-trace heap --values v
expect "" sortlab-trace heap --array ""
# sortlab takes no arguments: nothing to offer, but a file to read from or write to.
expect "" sortlab ""
expect "" sortlab pl
expect "values.txt" sortlab "<" v
expect "plot.svg" sortlab ">" p
exit $failed
