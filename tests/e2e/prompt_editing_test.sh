#!/usr/bin/env bash
# Types file names at cassfold's prompts on a real terminal (a tmux pane):
# Tab completes a file name, the arrow keys and Backspace edit the line, a
# name with spaces is one name; after y, one line says where the rendered
# document went. The same names through a pipe read as they always did.
#
# Usage: prompt_editing_test.sh PATH_TO_CASSFOLD
# Exits 0 when every check passes, 1 on a failure (the scratch folder is kept
# and its path printed), 77 when tmux is not available.
set -u

readonly kPollInterval=0.1
readonly kPollTries=150  # kPollTries * kPollInterval = 15 seconds
. "$(dirname "$0")/../support/tmux_pane.sh"

binary=${1:-}
if [ -z "$binary" ] || [ ! -x "$binary" ]; then
    echo "usage: $0 PATH_TO_CASSFOLD (got '${binary}', which is not an executable)" >&2
    exit 1
fi
startTerminalTest cassfold-prompt

# The last line written on the screen holds text.
lastLineHas() { screen | sed "/^$/d" | tail -n 1 | grep -qF -- "$1"; }
keys() { tmuxCommand send-keys -t "$session" "$@"; }

dir="$scratch/tape"
mkdir -p "$dir" || exit 1
printf 'Night Drive\nMidnight Highway\n' >"$dir/night-drive side A.txt"
printf 'Morning Drive\nSunrise\n' >"$dir/morning-b.txt"
printf 'Decoy\n' >"$dir/decoy.txt"
cat >"$dir/run.sh" <<'RUN'
cd "$(dirname "$0")"
"$@"
echo $? >status
touch finished
exec sleep 60
RUN

session=editing
tmuxCommand new-session -d -s "$session" -x 120 -y 50 -c "$dir" \
    "bash '$dir/run.sh' '$binary' -P label.prn -o label.pdf" || fail "tmux could not start a session"
waitFor "the side-1 prompt" lastLineHas "Enter filename for side 1:"
# Tab completes the one name that starts so, its spaces written as a shell would.
keys -l 'nig'
keys Tab
waitFor "the completed name" screenHas 'Enter filename for side 1:night-drive\ side\ A.txt'
keys Enter
waitFor "the side-2 prompt" lastLineHas "Enter filename for side 2:"
# Typed with a slip, mended with the arrow keys and Backspace.
keys -l 'morning-b.tx'
keys Left Left
keys -l 'Q'
keys BSpace End
keys -l 't'
waitFor "the mended name" screenHas "Enter filename for side 2:morning-b.txt"
keys Enter
waitFor "the question" screenHas "Is this ok? [y/n]?"
screenHas "Side A Title : Night Drive" || fail "side A was not read from the completed name"
screenHas "Side B Title : Morning Drive" || fail "side B was not read from the edited name"
keys -l 'y'
waitFor "the run to end" fileExists "$dir/finished"
[ "$(cat "$dir/status")" = 0 ] || fail "exit status $(cat "$dir/status"), expected 0"
[ -s "$dir/label.prn" ] || fail "nothing was printed"
[ "$(head -c 5 "$dir/label.pdf")" = "%PDF-" ] || fail "no PDF was rendered"
screenHas "Label written to label.pdf" || fail "the terminal is not told where the document went"
tmuxCommand kill-session -t "$session"

# Through a pipe: the same dialogue bytes as ever, no editing, no word on the document.
rm -f "$dir/label.prn" "$dir/label.pdf"
got=$(cd "$dir" && printf 'night-drive side A.txt\nmorning-b.txt\ny' | "$binary" -P label.prn -o label.pdf 2>/dev/null)
expected="Enter filename for side 1:Enter filename for side 2:"
[[ "$got" == *"$expected"* ]] || fail "through a pipe the prompts read: $got"
[[ "$got" != *"Label written"* ]] || fail "through a pipe the document is announced"
[ -s "$dir/label.prn" ] || fail "through a pipe nothing was printed"

passed=1
echo "prompt editing on a terminal: all checks passed"
