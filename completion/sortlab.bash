# Bash completion of sortlab, sortlab-compare and sortlab-trace, installed under each program's
# name in bash-completion's folder. What the companions take is read from their own description
# for tools, --describe, never from the prose of --help.

# The description is read from the very program being completed, so that the completion knows
# what that program knows, and no list is kept here that could fall behind it. Its operands and
# options are each one line of their own, {"name": ..., "value": ..., "choices": [...], ...},
# under the lines that open "operands" and "options": each becomes a line "--name" (or
# "operand NAME"), a tab, the name of its value, a tab, and its choices separated by blanks.
_sortlab_described() {
    LC_ALL=C "$1" --describe 2> /dev/null | awk '
        /^  "operands": \[/ { part = "operands"; next }
        /^  "options": \[/ { part = "options"; next }
        /^  []"]/ { part = "" }
        part != "" && /^    \{"name": "/ {
            match($0, /"name": "[^"]*"/); name = substr($0, RSTART + 9, RLENGTH - 10)
            value = ""
            if (match($0, /"value": "[^"]*"/)) value = substr($0, RSTART + 10, RLENGTH - 11)
            choices = ""
            if (match($0, /"choices": \[[^]]*\]/)) {
                choices = substr($0, RSTART + 12, RLENGTH - 13)
                gsub(/[",]/, " ", choices)
            }
            if (part == "operands") name = "operand " name; else name = "--" name
            print name "\t" value "\t" choices
        }'
}

# The options, one a line: "--name" or "--name=" for one that takes a value.
_sortlab_options() {
    _sortlab_described "$1" | awk -F '\t' '$1 ~ /^--/ { print $1 ($2 == "" ? "" : "=") }'
}

# The words that the option or operand WHAT (such as --inputs, or "operand METHOD") is chosen
# from, one a line.
_sortlab_choices() {
    _sortlab_described "$1" | awk -F '\t' -v what="$2" '
        $1 == what { n = split($3, word, " "); for (k = 1; k <= n; k++) print word[k] }'
}

# The name of the value of the option WHAT: FILE, LIST, KIND, ...
_sortlab_value_name() {
    _sortlab_described "$1" | awk -F '\t' -v what="$2" '$1 == what { print $2 }'
}

# File names for CUR, through bash-completion's own procedure where it is loaded.
_sortlab_files() {
    if declare -F _filedir > /dev/null; then
        _filedir
    else
        compopt -o filenames 2> /dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$1")
    fi
}

# The word before the cursor and the word at it, "--svg=pl" taken as "--svg" and "pl" (bash
# breaks it at the "=" into three words).
_sortlab_words() {
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    if [[ $cur == "=" ]]; then
        cur=
    elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
}

# A redirection takes a file whatever the program: sortlab < script.
_sortlab_redirected() {
    case $prev in
        '<' | '>' | '>>' | '2>' | '2>>' | '&>' | '&>>' | '<>') _sortlab_files "$cur" ;;
        *) return 1 ;;
    esac
}

# sortlab itself takes no arguments: nothing is offered but a file after a redirection.
_sortlab() {
    local cur prev
    COMPREPLY=()
    _sortlab_words
    _sortlab_redirected || true
}

# The value of the option PREV of the program $1, or nothing when PREV takes none; 1 if it takes
# none.
_sortlab_value() {
    local value
    [[ $prev == --* ]] || return 1
    value=$(_sortlab_value_name "$1" "$prev")
    [[ -n $value ]] || return 1
    case $value in
        FILE)
            _sortlab_files "$cur"
            [[ $cur == "" || $cur == "-" ]] && COMPREPLY+=(-)
            ;;
        *)
            # A value chosen from words; a LIST is completed after its last comma, each word once.
            local head="" kinds kind
            [[ $value == LIST && $cur == *,* ]] && head=${cur%,*},
            kinds=$(_sortlab_choices "$1" "$prev")
            for kind in $kinds; do
                [[ ,$head == *,$kind,* ]] && continue
                [[ $head$kind == "$cur"* ]] && COMPREPLY+=("$head$kind")
            done
            ;;
    esac
    return 0
}

_sortlab_companion() {
    local cur prev
    COMPREPLY=()
    _sortlab_words
    _sortlab_redirected && return
    _sortlab_value "$1" && return
    # sortlab-trace's method comes first, before its options.
    if [[ $1 == *sortlab-trace && $COMP_CWORD -eq 1 && $cur != -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_sortlab_choices "$1" "operand METHOD")" -- "$cur")
        return
    fi
    if [[ $cur == -* || -z $cur ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_sortlab_options "$1")" -- "$cur")
        # An option that takes a value is offered as "--svg=", the value typed straight after.
        [[ ${COMPREPLY[*]} == *= ]] && compopt -o nospace 2> /dev/null
    fi
    return 0
}

complete -F _sortlab sortlab
complete -F _sortlab_companion sortlab-compare sortlab-trace
