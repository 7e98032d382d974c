#!/usr/bin/env bash
# Runs cassfold-render on a real terminal (a tmux pane) with an output path
# and a font name that hold the bytes which clear the screen and set the
# window title: its messages show them in backslash notation, and the screen
# and title stay as they were. Through a pipe the same messages keep their
# bytes.
#
# Usage: render_terminal_test.sh PATH_TO_CASSFOLD_RENDER
# Exits 0 when every check passes, 1 on a failure (the scratch folder is kept
# and its path printed), 77 when tmux is not available.
set -u

readonly kPollInterval=0.1
readonly kPollTries=100  # kPollTries * kPollInterval = 10 seconds
. "$(dirname "$0")/../support/tmux_pane.sh"

renderer=${1:-}
if [ -z "$renderer" ] || [ ! -x "$renderer" ]; then
    echo "usage: $0 PATH_TO_CASSFOLD_RENDER (got '${renderer}', which is not an executable)" >&2
    exit 1
fi
startTerminalTest cassfold-render-terminal

printf 'Hello\r\n\f' >"$scratch/in.prn"
# The hostile words are made by the pane's own shell, so no control byte
# passes through tmux's command line.
cat >"$scratch/run.sh" <<'RUN'
cd "$(dirname "$0")"
echo 'before the run'
"$1" -o $'/nonexistent/\e[2J/x.pdf' in.prn
echo $? >status-path
"$1" --font=$'\e]0;pwned\a' -o out.pdf in.prn
echo $? >status-font
touch finished
# The pane stays alive, so its screen is read as the runs left it.
exec sleep 60
RUN

session=render
tmuxCommand new-session -d -s "$session" -x 160 -y 40 "bash '$scratch/run.sh' '$renderer'" ||
    fail "tmux could not start a session"
waitFor "the runs to end" fileExists "$scratch/finished"
[ "$(cat "$scratch/status-path")" = 1 ] || fail "status $(cat "$scratch/status-path") for an output it cannot create"
[ "$(cat "$scratch/status-font")" = 0 ] || fail "status $(cat "$scratch/status-font") with an unknown font"
# Written raw, ESC [ 2 J would have cleared the line printed before the run.
screenHas 'before the run' || fail "a path in a message cleared the screen"
screenHas 'cassfold-render: cannot create /nonexistent/\033[2J/x.pdf: No such file or directory' ||
    fail "the path is not shown in backslash notation"
screenHas "cassfold-render: warning: font '\\033]0;pwned\\007' not found" ||
    fail "the font name is not shown in backslash notation"
title=$(tmuxCommand display-message -p -t "$session" '#{pane_title}')
[ "$title" != pwned ] || fail "a font name set the window title"

# Into a pipe the message is the bytes as given.
message=$("$renderer" -o $'/nonexistent/\e[2J/x.pdf' "$scratch/in.prn" 2>&1 >/dev/null)
[ "$message" = $'cassfold-render: cannot create /nonexistent/\e[2J/x.pdf: No such file or directory' ] ||
    fail "through a pipe the message is '$message'"

passed=1
echo "cassfold-render on a terminal: all checks passed"
