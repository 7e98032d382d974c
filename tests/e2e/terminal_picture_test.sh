#!/usr/bin/env bash
# The picture preview on a real terminal: xterm as a VT340 (which answers
# that it draws sixels) on a private X server, running cassfold --card on
# the example tape, screenshot with ImageMagick's import while cassfold
# waits at the question. The same run with --preview=text is the baseline:
# with the picture the screen above the question differs from it, the
# question's line is the same, and the picture is light paper with dark
# type, as the card is.
#
# Usage: terminal_picture_test.sh CASSFOLD EXAMPLES_FOLDER
# Exits 0 when every check passes, 1 on a failure (the scratch folder is
# kept and its path printed), 77 when Xvfb, xterm or import is missing.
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
for tool in Xvfb xterm import convert; do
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

# shoot NAME PREVIEW: the screen while cassfold --preview=PREVIEW waits at the question.
shoot() {
    local name=$1 preview=$2 pid=
    rm -f "$scratch/pid"
    (cd "$examples" && exec xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
        -geometry 100x$kRows+0+0 -fa 'DejaVu Sans Mono' -fs 9 \
        -e sh -c "echo \$\$ >'$scratch/pid'; exec '$cassfold' --card --preview=$preview -o '$scratch/card.pdf' side-a.txt side-b.txt 2>'$scratch/cassfold.err'") \
        2>"$scratch/xterm.log" &
    terminalPid=$!
    for _ in $(seq "$kPollTries"); do [ -s "$scratch/pid" ] && break; sleep "$kPollInterval"; done
    pid=$(cat "$scratch/pid" 2>/dev/null)
    [ -n "$pid" ] || fail "$name: cassfold did not start in xterm: $(cat "$scratch/xterm.log")"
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

shoot text text
shoot picture auto

# mean PICTURE GEOMETRY: the mean brightness (0 to 1) of a part of a screenshot.
mean() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# difference A B GEOMETRY: the mean difference of the same part of two screenshots.
difference() {
    convert "$1" "$2" -crop "$3" +repage -compose difference -composite -colorspace Gray -format '%[fx:mean]' info:
}
# xterm's window stands at the top left, kRows lines tall; with the
# picture the question is on its last line, without it further up.
windowHeight=$(convert "$scratch/text.png" -fill black -fuzz 1% +opaque white -trim -format '%[fx:page.y+h]' info:)
windowWidth=$(convert "$scratch/text.png" -fill black -fuzz 1% +opaque white -trim -format '%[fx:page.x+w]' info:)
lineHeight=$(( windowHeight / kRows ))
band() { echo "$(( windowWidth / 3 ))x${lineHeight}+0+$(( $1 * lineHeight ))"; }
lastLine=$(band $(( kRows - 1 )))
above="${windowWidth}x$(( lineHeight * (kRows - 3) ))+0+0"

changed=$(difference "$scratch/text.png" "$scratch/picture.png" "$above")
awk -v d="$changed" 'BEGIN { exit !(d > 0.02) }' || fail "the screen above the question is the text preview's (difference $changed)"
# The question's line of the text run is the picture run's last line.
convert "$scratch/picture.png" -crop "$lastLine" +repage "$scratch/question.png"
found=
for line in $(seq 0 $(( kRows - 1 ))); do
    convert "$scratch/text.png" -crop "$(band "$line")" +repage "$scratch/line.png"
    d=$(difference "$scratch/line.png" "$scratch/question.png" "$(( windowWidth / 3 ))x${lineHeight}+0+0")
    if awk -v d="$d" 'BEGIN { exit !(d < 0.01) }' && [ "$(mean "$scratch/line.png" "$(( windowWidth / 3 ))x${lineHeight}+0+0")" != 1 ]; then
        found=$line
        break
    fi
done
[ -n "$found" ] || fail "the question is not on the last line below the picture"
# The card is light paper with dark type: mostly light, but not one colour.
light=$(mean "$scratch/picture.png" "$above")
awk -v m="$light" 'BEGIN { exit !(m > 0.6) }' || fail "the picture is not the light card (brightness $light)"
spread=$(convert "$scratch/picture.png" -crop "$above" +repage -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "the picture is one colour (spread $spread)"

passed=1
echo "terminal picture: all checks passed"
