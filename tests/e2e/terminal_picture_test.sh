#!/usr/bin/env bash
# The picture preview on real terminals: xterm as a VT340 (which answers
# that it draws sixels) and kitty (which answers its own graphics query),
# each on a private X server, running cassfold --card on the example tape,
# screenshot with ImageMagick's import while cassfold waits at the
# question. The same run with --preview=text is the baseline: with the
# picture the screen above the question differs from it, the question's
# line is the same, and the picture is light paper with dark type, as the
# card is. Both terminals are black on white, so the checks are the same.
#
# Usage: terminal_picture_test.sh CASSFOLD EXAMPLES_FOLDER
# Exits 0 when every check passes, 1 on a failure (the scratch folder is
# kept and its path printed), 77 when Xvfb, xterm, kitty or import is missing.
set -u

readonly kPollInterval=0.2
readonly kPollTries=100   # 20 seconds
readonly kScreen=900x700x24
readonly kRows=45

cassfold=${1:-}
examples=${2:-}
if [ ! -x "$cassfold" ] || [ ! -d "$examples" ]; then
    echo "usage: $0 CASSFOLD EXAMPLES_FOLDER" >&2
    exit 1
fi
# Run from the examples' folder, so the names are made absolute.
cassfold=$(cd "$(dirname "$cassfold")" && pwd)/$(basename "$cassfold")
examples=$(cd "$examples" && pwd)
for tool in Xvfb xterm kitty import convert; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; skipping." >&2; exit 77; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/cassfold-picture.XXXXXX") || exit 1
serverPid=
terminalPid=
passed=0
finish() {
    [ -n "$terminalPid" ] && kill "$terminalPid" 2>/dev/null
    [ -n "$serverPid" ] && kill "$serverPid" 2>/dev/null
    wait 2>/dev/null
    if [ "$passed" -eq 1 ]; then rm -rf "${scratch:?}"; else echo "Scratch folder kept: $scratch" >&2; fi
}
trap finish EXIT
trap 'exit 1' INT TERM HUP
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A display of its own: the server picks a free number and says which.
Xvfb -displayfd 3 -screen 0 "$kScreen" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
serverPid=$!
for _ in $(seq "$kPollTries"); do [ -s "$scratch/display" ] && break; sleep "$kPollInterval"; done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=:$(head -n 1 "$scratch/display")

# cassfoldWaiting PID: cassfold has written everything and waits for a key.
lastWritten=
cassfoldWaiting() {
    local written state
    written=$(sed -n 's/^wchar: //p' "/proc/$1/io" 2>/dev/null) || return 1
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)
    [ -n "$written" ] && [ "$state" = S ] && [ "$written" = "$lastWritten" ] && return 0
    lastWritten=$written
    return 1
}

# inTerminal TERMINAL COMMAND: runs the shell command in a window of
# TERMINAL (xterm or kitty), kRows lines of 100 columns at the top left,
# black on white.
inTerminal() {
    case $1 in
    xterm)
        exec xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
            -geometry 100x$kRows+0+0 -fa 'DejaVu Sans Mono' -fs 9 -e sh -c "$2" ;;
    kitty)
        # No graphics card here: kitty's OpenGL is drawn by Mesa in software.
        LIBGL_ALWAYS_SOFTWARE=1 exec kitty --config NONE -o font_family='DejaVu Sans Mono' -o font_size=9 \
            -o foreground=black -o background=white -o remember_window_size=no \
            -o initial_window_width=100c -o initial_window_height=${kRows}c -o confirm_os_window_close=0 \
            sh -c "$2" ;;
    esac
}

# shoot TERMINAL NAME PREVIEW: the screen while cassfold --preview=PREVIEW
# waits at the question in TERMINAL.
shoot() {
    local terminal=$1 name=$2 preview=$3 pid=
    rm -f "$scratch/pid"
    (cd "$examples" && inTerminal "$terminal" \
        "echo \$\$ >'$scratch/pid'; exec '$cassfold' --card --preview=$preview -o '$scratch/card.pdf' side-a.txt side-b.txt 2>'$scratch/cassfold.err'") \
        2>"$scratch/$terminal.log" &
    terminalPid=$!
    for _ in $(seq "$kPollTries"); do [ -s "$scratch/pid" ] && break; sleep "$kPollInterval"; done
    pid=$(cat "$scratch/pid" 2>/dev/null)
    [ -n "$pid" ] || fail "$name: cassfold did not start in $terminal: $(cat "$scratch/$terminal.log")"
    local tries=0
    until cassfoldWaiting "$pid"; do
        tries=$((tries + 1))
        [ "$tries" -lt "$kPollTries" ] || fail "$name: cassfold never came to the question: $(cat "$scratch/cassfold.err")"
        sleep "$kPollInterval"
    done
    # The terminal draws what it was sent a moment after it came.
    sleep 0.5
    import -window root "$scratch/$name.png" || fail "$name: no screenshot"
    kill "$terminalPid" 2>/dev/null
    wait "$terminalPid" 2>/dev/null
    terminalPid=
}

# mean PICTURE GEOMETRY: the mean brightness (0 to 1) of a part of a screenshot.
mean() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# difference A B GEOMETRY: the mean difference of the same part of two screenshots.
difference() {
    convert "$1" "$2" -crop "$3" +repage -compose difference -composite -colorspace Gray -format '%[fx:mean]' info:
}
# band LINE: the left third of line LINE of the window checkTerminal reads.
band() { echo "$(( windowWidth / 3 ))x${lineHeight}+0+$(( $1 * lineHeight ))"; }

# checkTerminal TERMINAL: the screens of TERMINAL with and without the
# picture. Its window stands at the top left, kRows lines tall; with the
# picture the question is on its last line, without it further up.
checkTerminal() {
    local terminal=$1
    shoot "$terminal" "$terminal-text" text
    shoot "$terminal" "$terminal-picture" auto
    local text="$scratch/$terminal-text.png" picture="$scratch/$terminal-picture.png"
    local windowHeight windowWidth lineHeight lastLine above changed found line d light spread
    windowHeight=$(convert "$text" -fill black -fuzz 1% +opaque white -trim -format '%[fx:page.y+h]' info:)
    windowWidth=$(convert "$text" -fill black -fuzz 1% +opaque white -trim -format '%[fx:page.x+w]' info:)
    lineHeight=$(( windowHeight / kRows ))
    lastLine=$(band $(( kRows - 1 )))
    above="${windowWidth}x$(( lineHeight * (kRows - 3) ))+0+0"

    changed=$(difference "$text" "$picture" "$above")
    awk -v d="$changed" 'BEGIN { exit !(d > 0.02) }' || fail "$terminal: the screen above the question is the text preview's (difference $changed)"
    # The question's line of the text run is the picture run's last line.
    convert "$picture" -crop "$lastLine" +repage "$scratch/$terminal-question.png"
    found=
    for line in $(seq 0 $(( kRows - 1 ))); do
        convert "$text" -crop "$(band "$line")" +repage "$scratch/$terminal-line.png"
        d=$(difference "$scratch/$terminal-line.png" "$scratch/$terminal-question.png" "$(( windowWidth / 3 ))x${lineHeight}+0+0")
        if awk -v d="$d" 'BEGIN { exit !(d < 0.01) }' && [ "$(mean "$scratch/$terminal-line.png" "$(( windowWidth / 3 ))x${lineHeight}+0+0")" != 1 ]; then
            found=$line
            break
        fi
    done
    [ -n "$found" ] || fail "$terminal: the question is not on the last line below the picture"
    # The card is light paper with dark type: mostly light, but not one colour.
    light=$(mean "$picture" "$above")
    awk -v m="$light" 'BEGIN { exit !(m > 0.6) }' || fail "$terminal: the picture is not the light card (brightness $light)"
    spread=$(convert "$picture" -crop "$above" +repage -colorspace Gray -format '%[fx:standard_deviation]' info:)
    awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "$terminal: the picture is one colour (spread $spread)"
}

checkTerminal xterm
checkTerminal kitty

passed=1
echo "terminal picture: all checks passed in xterm and kitty"
