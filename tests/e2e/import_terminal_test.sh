#!/usr/bin/env bash
# Runs cassfold-import on a real terminal (a tmux pane) with a playlist
# whose entry holds the bytes that set the window title and clear the
# screen: the message that leaves the entry out shows them in backslash
# notation, and the screen and title stay as they were. Through a pipe the
# same message keeps its bytes.
#
# Usage: import_terminal_test.sh PATH_TO_CASSFOLD_IMPORT
# Exits 0 when every check passes, 1 on a failure (the scratch folder is kept
# and its path printed), 77 when tmux is not available.
set -u

readonly kPollInterval=0.1
readonly kPollTries=100  # kPollTries * kPollInterval = 10 seconds
. "$(dirname "$0")/../support/tmux_pane.sh"

importer=${1:-}
if [ -z "$importer" ] || [ ! -x "$importer" ]; then
    echo "usage: $0 PATH_TO_CASSFOLD_IMPORT (got '${importer}', which is not an executable)" >&2
    exit 1
fi
startTerminalTest cassfold-import-terminal

# The hostile entry is made by the pane's own shell, so no control byte
# passes through tmux's command line.
cat >"$scratch/run.sh" <<'RUN'
cd "$(dirname "$0")"
printf '\033]0;pwned\007\033[2Jgone.flac\n#EXTINF:61,Kept\nkept-in-list.flac\n' >list.m3u
echo 'before the run'
"$1" -o tape list.m3u
echo $? >status
touch finished
# The pane stays alive, so its screen is read as the run left it.
exec sleep 60
RUN

session=import
tmuxCommand new-session -d -s "$session" -x 200 -y 40 "bash '$scratch/run.sh' '$importer'" ||
    fail "tmux could not start a session"
waitFor "the run to end" test -e "$scratch/finished"
[ "$(cat "$scratch/status")" = 0 ] || fail "status $(cat "$scratch/status")"
# Written raw, ESC [ 2 J would have cleared the line printed before the run.
screen | grep -qF 'before the run' || fail "an entry in a message cleared the screen"
screen | grep -qF 'cassfold-import: list.m3u: line 1: \033]0;pwned\007\033[2Jgone.flac: No such file or directory, left out' ||
    fail "the entry is not shown in backslash notation"
title=$(tmuxCommand display-message -p -t "$session" '#{pane_title}')
[ "$title" != pwned ] || fail "a playlist entry set the window title"

# Into a pipe the message is the bytes as given.
message=$(cd "$scratch" && "$importer" -f -o piped list.m3u 2>&1 | head -n 1)
[ "$message" = $'cassfold-import: list.m3u: line 1: \e]0;pwned\a\e[2Jgone.flac: No such file or directory, left out' ] ||
    fail "through a pipe the message is '$message'"

passed=1
echo "cassfold-import on a terminal: all checks passed"
