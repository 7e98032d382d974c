#!/usr/bin/env bash
# Drives cassfold's dialogue on a real terminal (a tmux pane): file names typed
# at the prompts and echoed by the terminal only, the preview, keys that the
# Y/N question must ignore without echo, the answer, and the terminal settings
# afterwards, both after a normal end and after SIGTERM during the wait; and a
# side file full of terminal commands, which must show as harmless characters
# in a UTF-8 and in a C locale.
#
# Usage: terminal_test.sh PATH_TO_CASSFOLD
# Exits 0 when every check passes, 1 on a failure (the scratch folder is kept
# and its path printed), 77 when tmux is not available.
set -u

readonly kSkip=77
readonly kPollInterval=0.1
readonly kPollTries=100           # kPollTries * kPollInterval = 10 seconds
readonly kStatusKilledByTerm=143  # 128 + SIGTERM, as the shell reports it
readonly kIgnoredKeyCount=3        # x, Enter and Control-C
readonly kPromptLine=' Is this ok? [y/n]? '

binary=${1:-}
if [ -z "$binary" ] || [ ! -x "$binary" ]; then
    echo "usage: $0 PATH_TO_CASSFOLD (got '${binary}', which is not an executable)" >&2
    exit 1
fi
if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed, so the terminal dialogue cannot be driven; skipping." >&2
    exit "$kSkip"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/cassfold-terminal.XXXXXX") || exit 1
socket="cassfold-terminal-$$-$RANDOM"
passed=0
session=
unset TMUX

finish() {
    tmux -L "$socket" kill-server >/dev/null 2>&1
    if [ "$passed" -eq 1 ]; then
        rm -rf "$scratch"
    else
        echo "Scratch folder kept: $scratch" >&2
    fi
}
trap finish EXIT

# -u: the client takes the pane's text as UTF-8 whatever the test's locale.
tmuxCommand() { tmux -u -L "$socket" -f "$scratch/tmux.conf" "$@"; }
screen() { tmuxCommand capture-pane -p -t "$session"; }

fail() {
    echo "FAIL: $*" >&2
    echo "---- screen of pane $session ----" >&2
    screen >&2 2>/dev/null
    echo "---- end of screen ----" >&2
    exit 1
}

# waitFor DESCRIPTION COMMAND...: retries COMMAND until it succeeds, for at most 10 seconds.
waitFor() {
    local description=$1
    shift
    local tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -ge "$kPollTries" ] && fail "gave up after 10 s waiting for $description"
        sleep "$kPollInterval"
    done
}

# bytesRead PID: how many bytes the process has read so far.
bytesRead() { sed -n 's/^rchar: //p' "/proc/$1/io" 2>/dev/null; }
# processState PID: the one-letter scheduler state (S while blocked in a read).
processState() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1; }
# keysConsumed PID COUNT: the process has read COUNT bytes and is blocked again.
keysConsumed() {
    local read
    [ -e "/proc/$1" ] || fail "the program ended on a key that is not Y or N"
    read=$(bytesRead "$1")
    [ -n "$read" ] && [ "$read" -ge "$2" ] && [ "$(processState "$1")" = S ]
}

screenHas() { screen | grep -qF -- "$1"; }
fileExists() { [ -e "$1" ]; }

# The terminal settings of the pane as one word per line.
paneSettings() { stty -F "$paneTty" -a | tr ' ;' '\n\n' | sed '/^$/d'; }
inSingleKeyMode() { paneSettings | grep -qx -- '-icanon'; }

# Checks the pane's terminal delivers single keys without echo or signals.
checkSingleKeyMode() {
    local settings
    settings=$(stty -F "$paneTty" -a) || fail "cannot read the settings of $paneTty"
    local flag
    for flag in -icanon -echo -isig; do
        echo "$settings" | tr ' ;' '\n\n' | grep -qx -- "$flag" ||
            fail "while waiting for the key the terminal lacks $flag: $settings"
    done
    echo "$settings" | grep -q 'min = 1;' || fail "while waiting for the key min is not 1: $settings"
    echo "$settings" | grep -q 'time = 0;' || fail "while waiting for the key time is not 0: $settings"
}

cat >"$scratch/side-a.txt" <<'SIDE'
Night Drive
/group The Testers
Midnight Highway
Coastline
SIDE
cat >"$scratch/side-b.txt" <<'SIDE'
Morning Drive
Sunrise on Route 9
SIDE
# A track line that would set the terminal's title and clear its screen, with
# 0x9B, the 8-bit form of ESC [, behind it.
printf 'Escape Test\nTrack \033]0;x\007\033[2J end \233 high\n' >"$scratch/escapes.txt"
echo 'set -g remain-on-exit on' >"$scratch/tmux.conf"

# Runs the program on the pane's terminal (in the locale $2 when given),
# recording its pid, its exit status and the terminal settings before and
# after it; "finished" is written last.
cat >"$scratch/run.sh" <<'WRAPPER'
cd "$(dirname "$0")" || exit 1
[ -n "${2:-}" ] && export LC_ALL="$2"
stty -g >stty-before
sh -c 'echo $$ >program.pid; exec "$0" "$@"' "$1" -P "$PWD/label.prn"
echo $? >status
stty -g >stty-after
touch finished
WRAPPER

# startRun NAME [SIDE_A_FILE [LOCALE]]: starts a pane running the program in
# folder NAME, types both file names (shown by the terminal's echo alone) and
# waits for the question. The pane's title at the start is kept in paneTitle.
startRun() {
    local dir="$scratch/$1"
    mkdir -p "$dir" && cp "$scratch/side-b.txt" "$scratch/run.sh" "$dir/" &&
        cp "${2:-$scratch/side-a.txt}" "$dir/side-a.txt" || fail "cannot prepare $dir"
    session=$1
    tmuxCommand new-session -d -s "$session" -x 120 -y 60 "sh '$dir/run.sh' '$binary' '${3:-}'" ||
        fail "tmux could not start a session"
    paneTty=$(tmuxCommand display-message -p -t "$session" '#{pane_tty}') || fail "no pane terminal"
    paneTitle=$(tmuxCommand display-message -p -t "$session" '#{pane_title}') || fail "no pane title"

    waitFor "the side-1 prompt" screenHas 'Enter filename for side 1:'
    tmuxCommand send-keys -t "$session" -l 'side-a.txt' && tmuxCommand send-keys -t "$session" Enter
    waitFor "the side-2 prompt" screenHas 'Enter filename for side 2:'
    screenHas 'Enter filename for side 1:side-a.txt' || fail "the typed side-1 name is not shown after its prompt"
    tmuxCommand send-keys -t "$session" -l 'side-b.txt' && tmuxCommand send-keys -t "$session" Enter
    waitFor "the confirmation question" screenHas "${kPromptLine% }"
    screenHas 'Enter filename for side 2:side-b.txt' || fail "the typed side-2 name is not shown after its prompt"
    # Keys are only sent once the terminal is in single-key mode: earlier ones
    # would be echoed by the terminal itself, not by the program.
    local name
    for name in side-a.txt side-b.txt; do
        [ "$(screen | grep -c -F -- "$name")" = 1 ] || fail "the name $name is not shown exactly once"
    done
    waitFor "single-key mode on $paneTty" inSingleKeyMode
    checkSingleKeyMode
}

# checkSettingsRestored NAME: the terminal settings after the run equal those before it.
checkSettingsRestored() {
    local dir="$scratch/$1"
    [ "$(cat "$dir/stty-before")" = "$(cat "$dir/stty-after")" ] ||
        fail "$1: terminal settings changed: before '$(cat "$dir/stty-before")', after '$(cat "$dir/stty-after")'"
}

# Run 1: the whole dialogue, ignored keys, then Y.
startRun answered
dir="$scratch/answered"
screen >"$dir/preview-screen"
expectedRow=$(printf '%-37s%s' 'Midnight Highway' 'Sunrise on Route 9')
for line in 'Group        : The Testers' 'Side A Title : Night Drive' 'Side B Title : Morning Drive' \
    "$expectedRow" 'Coastline'; do
    grep -qxF -- "$line" "$dir/preview-screen" || fail "the preview lacks the line '$line'"
done
cursor=$(tmuxCommand display-message -p -t "$session" '#{cursor_x}')
[ "$cursor" = "${#kPromptLine}" ] || fail "the cursor is at column $cursor, not right after the prompt"

# The ignored keys go in one burst; y only follows once the program has read
# them all and is waiting in single-key mode again, so no key can arrive while
# the terminal is briefly back in line mode between two reads.
programPid=$(cat "$dir/program.pid")
if readBefore=$(bytesRead "$programPid") && [ -n "$readBefore" ]; then
    tmuxCommand send-keys -t "$session" x Enter C-c
    waitFor "the program to read the ignored keys" keysConsumed "$programPid" $((readBefore + kIgnoredKeyCount))
    fileExists "$dir/finished" && fail "the program ended on a key that is not Y or N"
    inSingleKeyMode || fail "the terminal left single-key mode after an ignored key"
    screen | cmp -s - "$dir/preview-screen" || fail "the screen changed after keys that must be ignored"
    tmuxCommand send-keys -t "$session" -l 'y'
else
    echo "note: /proc/$programPid/io is not readable; sending the ignored keys and y in one burst" >&2
    tmuxCommand send-keys -t "$session" x Enter C-c y
fi
waitFor "the program to end after y" fileExists "$dir/finished"

[ "$(cat "$dir/status")" = 0 ] || fail "exit status $(cat "$dir/status") after y, expected 0"
[ -s "$dir/label.prn" ] || fail "no printer output in $dir/label.prn after y"
checkSettingsRestored answered
# Nothing typed is echoed and nothing follows the question on its line. Once
# the wrapper has ended, tmux may write its own "Pane is dead" line at the bottom.
lastLine=$(screen | sed '/^$/d; /^Pane is dead/d' | tail -n 1)
[ "$lastLine" = "${kPromptLine% }" ] || fail "the last screen line is '$lastLine', expected the question alone"

# Run 2: SIGTERM from elsewhere while the program waits for the key.
startRun terminated
dir="$scratch/terminated"
kill -TERM "$(cat "$dir/program.pid")" || fail "cannot send SIGTERM to the program"
waitFor "the program to end after SIGTERM" fileExists "$dir/finished"
[ "$(cat "$dir/status")" = "$kStatusKilledByTerm" ] ||
    fail "exit status $(cat "$dir/status") after SIGTERM, expected $kStatusKilledByTerm (ended by the signal)"
[ -e "$dir/label.prn" ] && fail "a label was printed although the run was terminated"
checkSettingsRestored terminated

# Runs 3 and 4: terminal commands in a track line are shown, not obeyed: as
# PC437's pictures in a UTF-8 locale (ESC a left arrow, BEL a bullet, 0x9B a
# cent sign), as '?' in the C locale.
padding=$(printf '%10s' '')
for run in "utf8 C.UTF-8 Track ←]0;x•←[2J end ¢ high" "c C Track ?]0;x??[2J end ? high"; do
    set -- $run
    name="escapes-$1" locale=$2
    shift 2
    expectedRow="$*$padding""Sunrise on Route 9"
    startRun "$name" "$scratch/escapes.txt" "$locale"
    screen >"$scratch/$name/preview-screen"
    grep -qxF -- "$expectedRow" "$scratch/$name/preview-screen" || fail "$name: the preview lacks the line '$expectedRow'"
    grep -qxF -- 'Side A Title : Escape Test' "$scratch/$name/preview-screen" || fail "$name: the title line is missing"
    [ "$(tmuxCommand display-message -p -t "$session" '#{pane_title}')" = "$paneTitle" ] ||
        fail "$name: the side file changed the terminal's title"
    tmuxCommand send-keys -t "$session" -l 'n'
    waitFor "the program to end after n" fileExists "$scratch/$name/finished"
    [ "$(cat "$scratch/$name/status")" = 0 ] || fail "$name: exit status $(cat "$scratch/$name/status") after n"
    # The screen was not cleared: the dialogue from the first prompt on is still there.
    screenHas 'Enter filename for side 1:side-a.txt' || fail "$name: the side file cleared the screen"
    checkSettingsRestored "$name"
done

passed=1
echo "terminal dialogue: all checks passed"
