#!/usr/bin/env bash
# Drives cassfold's dialogue on a real terminal (a tmux pane): file names typed
# at the prompts and echoed by the terminal only, the preview, keys that the
# Y/N question must ignore without echo, the answer shown after the question,
# a file name with control bytes shown in backslash notation, a side file
# full of terminal commands, which must show as harmless characters in a
# UTF-8 and in a C locale, and the terminal settings afterwards: after a
# normal end, after a stop (SIGTSTP or SIGSTOP) and continuing in the
# foreground during the wait, and after each signal that ends the program
# during the wait.
#
# Usage: terminal_test.sh PATH_TO_CASSFOLD
# Exits 0 when every check passes, 1 on a failure (the scratch folder is kept
# and its path printed), 77 when tmux is not available.
set -u

readonly kPollInterval=0.1
readonly kPollTries=100           # kPollTries * kPollInterval = 10 seconds
readonly kSignalStatusBase=128    # the shell reports a program ended by signal N as 128 + N
readonly kIgnoredKeyCount=3        # x, Enter and Control-C
readonly kPromptLine=' Is this ok? [y/n]? '
. "$(dirname "$0")/../support/tmux_pane.sh"

binary=${1:-}
if [ -z "$binary" ] || [ ! -x "$binary" ]; then
    echo "usage: $0 PATH_TO_CASSFOLD (got '${binary}', which is not an executable)" >&2
    exit 1
fi
startTerminalTest cassfold-terminal

# bytesRead PID: how many bytes the process has read so far.
bytesRead() { sed -n 's/^rchar: //p' "/proc/$1/io" 2>/dev/null; }
# processState PID: the one-letter scheduler state (S while blocked in a read, T when stopped).
processState() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1; }
# processGroup PID: the process group, which a job-control shell makes one per job.
processGroup() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f3; }
isStopped() { [ "$(processState "$1")" = T ]; }
# keysConsumed PID COUNT: the process has read COUNT bytes and is blocked again.
keysConsumed() {
    local read
    [ -e "/proc/$1" ] || fail "the program ended on a key that is not Y or N"
    read=$(bytesRead "$1")
    [ -n "$read" ] && [ "$read" -ge "$2" ] && [ "$(processState "$1")" = S ]
}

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

# The job: runs the program (the arguments), recording its pid, then its exit
# status and the terminal settings it left, taken inside the job so that no
# shell's own restoring can hide them.
cat >"$scratch/job.sh" <<'JOB'
sh -c 'echo $$ >program.pid; exec "$0" "$@"' "$@"
echo $? >status
stty -g >stty-after
JOB

# Runs the job on the pane's terminal in the foreground of a job-control
# shell, as an interactive shell would, after recording the terminal
# settings; "finished" is written last. A stopped job is continued with fg
# once the file "continue" appears; before that one setting is changed, as a
# shell may change them meanwhile, and the settings are recorded again.
cat >"$scratch/run.sh" <<'WRAPPER'
set -m
cd "$(dirname "$0")" || exit 1
ulimit -c 0
# The sanitizer build's own handlers would otherwise take these signals
# before the program's; what is tested here is the program's handling.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"
stty -g >stty-before
sh job.sh "$@"
while jobs -s >stopped-jobs && [ -s stopped-jobs ]; do
    touch stopped
    while [ ! -e continue ]; do sleep 0.1; done
    rm -f continue stopped
    stty erase '^H'
    stty -g >stty-resumed
    fg >/dev/null
done
# Shows where the program left the cursor.
printf '[job ended]'
touch finished
WRAPPER

# startRun NAME [typed|named [SIDE_A_FILE [LOCALE]]]: starts a pane running
# the program in folder NAME (in the locale LOCALE when given) and waits for
# the question in single-key mode. With "typed" both file names are typed at
# the prompts (and shown by the terminal's echo alone); otherwise they are
# given on the command line. The pane's title at the start is kept in paneTitle.
startRun() {
    local dir="$scratch/$1"
    mkdir -p "$dir" && cp "$scratch/side-b.txt" "$scratch/run.sh" "$scratch/job.sh" "$dir/" &&
        cp "${3:-$scratch/side-a.txt}" "$dir/side-a.txt" || fail "cannot prepare $dir"
    session=$1
    local names="side-a.txt side-b.txt"
    [ "${2:-}" = typed ] && names=
    local environment=
    [ -n "${4:-}" ] && environment="LC_ALL='$4' "
    tmuxCommand new-session -d -s "$session" -x 120 -y 60 \
        "${environment}bash '$dir/run.sh' '$binary' -P '$dir/label.prn' $names" || fail "tmux could not start a session"
    paneTty=$(tmuxCommand display-message -p -t "$session" '#{pane_tty}') || fail "no pane terminal"
    paneTitle=$(tmuxCommand display-message -p -t "$session" '#{pane_title}') || fail "no pane title"
    if [ -n "$names" ]; then
        waitFor "the confirmation question" screenHas "${kPromptLine% }"
        waitFor "single-key mode on $paneTty" inSingleKeyMode
        checkSingleKeyMode
        return
    fi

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

# checkSettingsRestored NAME [FROM]: the terminal settings after the run equal
# those recorded in FROM (by default those before it).
checkSettingsRestored() {
    local dir="$scratch/$1" from=${2:-stty-before}
    [ "$(cat "$dir/$from")" = "$(cat "$dir/stty-after")" ] ||
        fail "$1: terminal settings changed: $from '$(cat "$dir/$from")', after '$(cat "$dir/stty-after")'"
}

# Run 1: the whole dialogue, ignored keys, then Y.
startRun answered typed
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
# Of the keys typed only the answer is shown, after the question, and a line
# end follows it: the wrapper's mark starts the next line. Once the wrapper
# has ended, tmux may write its own "Pane is dead" line at the bottom.
lastLines=$(screen | sed '/^$/d; /^Pane is dead/d' | tail -n 2)
[ "$lastLines" = "${kPromptLine}y"$'\n''[job ended]' ] ||
    fail "the screen ends with '$lastLines', expected the question, the answer y, and the next line"

# Runs 2 and 3: terminal commands in a track line are shown, not obeyed: as
# PC437's pictures in a UTF-8 locale (ESC a left arrow, BEL a bullet, 0x9B a
# cent sign), as '?' in the C locale.
padding=$(printf '%10s' '')
for run in "utf8 C.UTF-8 Track ←]0;x•←[2J end ¢ high" "c C Track ?]0;x??[2J end ? high"; do
    set -- $run
    name="escapes-$1" locale=$2
    shift 2
    expectedRow="$*$padding""Sunrise on Route 9"
    startRun "$name" named "$scratch/escapes.txt" "$locale"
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
    tmuxCommand kill-session -t "$session"
done

# Run 4: a side file whose name holds the bytes that set the window title
# and clear the screen, named on the command line both as side A and as the
# printer destination. On the terminal the name shows in backslash notation,
# in the echo on standard output and in the refusal on standard error alike,
# and steers nothing.
session=hostile
dir="$scratch/$session"
hostileName=$'tape-\e]0;pwned\a\e[2J.txt'
shownName='tape-\033]0;pwned\007\033[2J.txt'
mkdir -p "$dir" && cp "$scratch/side-a.txt" "$dir/$hostileName" && cp "$scratch/side-b.txt" "$scratch/run.sh" "$scratch/job.sh" "$dir/" ||
    fail "cannot prepare $dir"
# The pane's shell expands the pattern to the name, so the command line itself holds no control byte.
tmuxCommand new-session -d -s "$session" -x 160 -y 60 "bash '$dir/run.sh' '$binary' -P '$dir'/tape-* '$dir'/tape-* side-b.txt" ||
    fail "tmux could not start a session"
waitFor "the program to refuse the destination" fileExists "$dir/finished"
[ "$(cat "$dir/status")" = 1 ] || fail "exit status $(cat "$dir/status") for a destination that is the side file, expected 1"
# Written raw, the name would have cleared the screen up to its own end, prompt included.
screenHas "Enter filename for side 1:$dir/$shownName" || fail "the side-A name is not shown in backslash notation"
screenHas "cassfold: will not print over side file $dir/$shownName" ||
    fail "the refusal does not show the name in backslash notation"
title=$(tmuxCommand display-message -p -t "$session" '#{pane_title}')
[ "$title" != pwned ] || fail "a file name set the window title"
cmp -s "$scratch/side-a.txt" "$dir/$hostileName" || fail "the side file was changed"

# Runs 5 and 6: the whole job is stopped while the program waits for the key,
# as the terminal's suspend key would stop it, then continued with fg. On SIGTSTP
# the program restores the terminal before it stops and, continued, takes the
# settings the shell left as the ones to restore; SIGSTOP cannot be seen, so
# the terminal stays as it was. Either way the question still takes single
# keys without echo.
for stop in TSTP STOP; do
    startRun "stopped-$stop"
    dir="$scratch/stopped-$stop"
    screen >"$dir/question-screen"
    programPid=$(cat "$dir/program.pid")
    kill "-$stop" -- "-$(processGroup "$programPid")" || fail "cannot send SIG$stop to the job"
    waitFor "the program to stop on SIG$stop" isStopped "$programPid"
    waitFor "the shell to see the job stopped by SIG$stop" fileExists "$dir/stopped"
    if [ "$stop" = TSTP ]; then
        [ "$(stty -F "$paneTty" -g)" = "$(cat "$dir/stty-before")" ] ||
            fail "stopped by SIGTSTP, the terminal is not restored: $(stty -F "$paneTty" -a)"
    fi
    touch "$dir/continue"
    waitFor "single-key mode again after fg" inSingleKeyMode
    checkSingleKeyMode
    readBefore=$(bytesRead "$programPid")
    tmuxCommand send-keys -t "$session" -l 'x'
    if [ -n "$readBefore" ]; then
        waitFor "the program to read x" keysConsumed "$programPid" $((readBefore + 1))
    fi
    screen | cmp -s - "$dir/question-screen" || fail "after SIG$stop and fg, an ignored key changed the screen"
    inSingleKeyMode || fail "after SIG$stop and fg, the terminal left single-key mode after an ignored key"
    tmuxCommand send-keys -t "$session" -l 'y'
    waitFor "the program to end after y" fileExists "$dir/finished"
    [ "$(cat "$dir/status")" = 0 ] || fail "exit status $(cat "$dir/status") after SIG$stop, fg and y, expected 0"
    [ -s "$dir/label.prn" ] || fail "no printer output after SIG$stop, fg and y"
    if [ "$stop" = TSTP ]; then checkSettingsRestored "stopped-$stop" stty-resumed; else checkSettingsRestored "stopped-$stop"; fi
    tmuxCommand kill-session -t "$session"
done

# Every signal whose default action ends the program, sent from elsewhere
# while it waits for the key: the terminal is restored and the program ends
# by that very signal.
for name in TERM HUP INT QUIT USR1 USR2 ALRM VTALRM PROF XCPU XFSZ ABRT SEGV BUS FPE ILL TRAP SYS RTMIN; do
    startRun "signal-$name"
    dir="$scratch/signal-$name"
    kill "-$name" "$(cat "$dir/program.pid")" || fail "cannot send SIG$name to the program"
    waitFor "the program to end after SIG$name" fileExists "$dir/finished"
    expected=$((kSignalStatusBase + $(kill -l "$name")))
    [ "$(cat "$dir/status")" = "$expected" ] ||
        fail "exit status $(cat "$dir/status") after SIG$name, expected $expected (ended by the signal)"
    [ -e "$dir/label.prn" ] && fail "a label was printed although the run was ended by SIG$name"
    checkSettingsRestored "signal-$name"
    tmuxCommand kill-session -t "$session"
done

passed=1
echo "terminal dialogue: all checks passed"
