# What a bash completion offers on Tab; sourced, not run, after the
# bash-completion helpers and the completion scripts under test. Sets status
# to 0; each offers call that does not get what it expects says so on
# standard error and sets status to 1.
#   offers EXPECTED WORD...   completing the last word of the command line
#                             WORD... (split as bash splits it, "=" on its
#                             own) with the completion function named after
#                             the program (_cassfold, _cassfold_render,
#                             _cassfold_import) offers EXPECTED, sorted and
#                             space-separated.

status=0

offers() {
    local expected=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    # The line as typed: no spaces around "=".
    COMP_LINE=
    local word previous=
    for word in "$@"; do
        if [ -z "$COMP_LINE" ] || [ "$word" = "=" ] || [ "$previous" = "=" ]; then
            COMP_LINE+=$word
        else
            COMP_LINE+=" $word"
        fi
        previous=$word
    done
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    local program=${COMP_WORDS[0]}
    "_${program//-/_}" "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    if [ "$got" != "$expected" ]; then
        echo "FAIL: '$*' offers '$got', expected '$expected'" >&2
        status=1
    fi
}
