# Bash completion of sortlab, sortlab-compare and sortlab-trace, installed under each program's
# name in bash-completion's folder. What the companions take is read from their own --help.

# The companions' help is read from the very program being completed, so that the completion
# knows what that program knows, and no list is kept here that could fall behind it.
_sortlab_help() {
    LC_ALL=C "$1" --help 2> /dev/null
}

# The options that the help lists, one a line: "--name" or "--name=" for one that takes a value.
_sortlab_options() {
    # An option's line is indented; a remark below the list starts at the margin.
    _sortlab_help "$1" | sed -n 's/^ \{1,\}\(--[a-z][a-z-]*\)\( [A-Z][A-Z]*\)\{0,1\}\( .*\)\{0,1\}$/\1\2/p' |
        sed 's/ [A-Z]*$/=/'
}

# The words a help item allows, as "ascending, descending, zero or random": WHAT is the item's
# first word (an option, or METHOD); the item runs on over the more deeply indented lines below
# it. Remarks in brackets are dropped, and so is all before a "from:".
_sortlab_choices() {
    _sortlab_help "$1" | awk -v what="$2" '
        found && /^ *-/ { exit }
        found && $0 ~ "^" indent " " { text = text " " $0; next }
        found { exit }
        $1 == what { found = 1; indent = substr($0, 1, index($0, what) - 1); text = $0 }
        END {
            sub("^ *" what "( [A-Z]+)? *", "", text)
            gsub(/\([^()]*\)/, "", text)
            if (index(text, "from:") > 0) text = substr(text, index(text, "from:") + 5)
            gsub(/,|\.|;|:| or /, " ", text)
            n = split(text, word, " ")
            for (k = 1; k <= n; k++) if (word[k] !~ /^[a-z]+$/) exit
            for (k = 1; k <= n; k++) print word[k]
        }'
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
    local option
    option=$(_sortlab_options "$1" | grep -x -e "$prev=")
    [[ -n $option ]] || return 1
    case $(_sortlab_help "$1" | sed -n "s/^ *$prev \([A-Z]*\).*/\1/p" | head -n 1) in
        FILE)
            _sortlab_files "$cur"
            [[ $cur == "" || $cur == "-" ]] && COMPREPLY+=(-)
            ;;
        LIST | KIND)
            # A LIST of kinds is completed after its last comma, each kind once.
            local head="" kinds kind
            [[ $prev == --inputs && $cur == *,* ]] && head=${cur%,*},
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
        mapfile -t COMPREPLY < <(compgen -W "$(_sortlab_choices "$1" METHOD)" -- "$cur")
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
