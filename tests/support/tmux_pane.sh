# The scaffolding of the tests that drive a real terminal in a tmux pane;
# sourced, not run. Before sourcing, set kPollTries and kPollInterval (how
# often and how far apart waitFor looks again). Then:
#   startTerminalTest NAME   skips the test (exit 77) without tmux; makes
#                            $scratch (NAME.XXXXXX under TMPDIR) and a tmux
#                            server of the test's own on $socket, configured
#                            from $scratch/tmux.conf (empty until the test
#                            writes it); at exit the server goes, and so does
#                            the scratch folder when $passed is 1 (otherwise
#                            its path is printed).
#   $session                 the pane that screen and fail read.

readonly kSkip=77

startTerminalTest() {
    if ! command -v tmux >/dev/null 2>&1; then
        echo "tmux is not installed, so no terminal can be driven; skipping." >&2
        exit "$kSkip"
    fi
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX") || exit 1
    socket="$1-$$-$RANDOM"
    passed=0
    session=
    unset TMUX
    : >"$scratch/tmux.conf"
    trap finishTerminalTest EXIT
}

finishTerminalTest() {
    tmux -L "$socket" kill-server >/dev/null 2>&1
    if [ "$passed" -eq 1 ]; then
        rm -rf "$scratch"
    else
        echo "Scratch folder kept: $scratch" >&2
    fi
}

# -u: the client takes the pane's text as UTF-8 whatever the test's locale.
tmuxCommand() { tmux -u -L "$socket" -f "$scratch/tmux.conf" "$@"; }
screen() { tmuxCommand capture-pane -p -t "$session"; }

# fail MESSAGE: says what failed and what the pane shows, and ends the test.
fail() {
    echo "FAIL: $*" >&2
    echo "---- screen of pane $session ----" >&2
    screen >&2 2>/dev/null
    echo "---- end of screen ----" >&2
    exit 1
}

# waitFor DESCRIPTION COMMAND...: retries COMMAND until it succeeds, kPollTries times at most.
waitFor() {
    local description=$1 tries=0
    shift
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -ge "$kPollTries" ] && fail "gave up after $kPollTries tries, $kPollInterval s apart, waiting for $description"
        sleep "$kPollInterval"
    done
}

fileExists() { [ -e "$1" ]; }
screenHas() { screen | grep -qF -- "$1"; }
