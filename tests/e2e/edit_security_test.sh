#!/usr/bin/env bash
# cassfold-edit's server as a hostile neighbour meets it, with curl: it
# listens on 127.0.0.1 alone, answers only with the run's token and its own
# Host, takes changes only from its own page, reaches no file but those
# named, bounds what it is sent, runs nothing it is sent, and ends whole on
# Quit and on Ctrl-C.
#
# Usage: edit_security_test.sh CASSFOLD_EDIT EXAMPLES_DIR
set -u

program=${1:-}
examples=${2:-}
[ -x "$program" ] && [ -d "$examples" ] || { echo "usage: $0 CASSFOLD_EDIT EXAMPLES_DIR" >&2; exit 1; }
command -v curl >/dev/null || { echo "curl is not installed" >&2; exit 77; }
scratch=$(mktemp -d) || exit 1
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "${scratch:?}"
}
trap cleanup EXIT
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

cp "$examples/side-a.txt" "$examples/side-b.txt" "$scratch/"
mkdir "$scratch/elsewhere"
printf 'keep me\n' >"$scratch/elsewhere/precious"
ln -s "$scratch/elsewhere/precious" "$scratch/side-cover.png"

# Starts the server on the scratch sides; sets address, port, token and origin.
start() {
    # The last run's address must not be read for this one's, before this one's output replaces it.
    rm -f "$scratch/out.txt"
    "$program" --tape=C60 "$scratch/side-a.txt" "$scratch/side-b.txt" >"$scratch/out.txt" 2>"$scratch/err.txt" &
    server=$!
    for _ in $(seq 100); do
        address=$(grep -o 'http://[^ ]*' "$scratch/out.txt" 2>/dev/null) && break
        sleep 0.05
    done
    [ -n "$address" ] || { fail "no address printed: $(cat "$scratch/err.txt")"; exit 1; }
    port=${address#http://127.0.0.1:}
    port=${port%%/*}
    token=${address##*token=}
    origin="http://127.0.0.1:$port"
}

# The HTTP status of a request: expect WHAT STATUS CURL-ARGUMENTS...
expect() {
    local what=$1 want=$2
    shift 2
    local got
    got=$(curl -s -o "$scratch/body" -w '%{http_code}' "$@")
    [ "$got" = "$want" ] || fail "$what: status $got, not $want ($(head -c 200 "$scratch/body"))"
}

# cassfold edit is cassfold-edit, run in cassfold's place.
cassfold=$(dirname "$program")/cassfold
if [ -x "$cassfold" ]; then
    version=$("$cassfold" edit --version 2>&1)
    [ "$version" = "$("$program" --version)" ] || fail "cassfold edit --version says '$version'"
    "$cassfold" edit >/dev/null 2>"$scratch/usage"
    [ $? -eq 2 ] && grep -q 'cassfold-edit: name the side files' "$scratch/usage" ||
        fail "cassfold edit without files: $(cat "$scratch/usage")"
fi

start
base="http://127.0.0.1:$port"
auth=(-H "X-Cassfold-Token: $token")
post=(-X POST -H "X-Cassfold-Token: $token" -H "Origin: $origin" -H "Content-Type: application/json")
picture=(-X POST -H "X-Cassfold-Token: $token" -H "Origin: $origin")

# Listening on the loopback address alone: 127.0.0.1 in /proc/net/tcp, never 0.0.0.0 or another.
hexport=$(printf '%04X' "$port")
listening=$(awk -v p=":$hexport" '$4 == "0A" && $2 ~ p"$" { print $2 }' /proc/net/tcp /proc/net/tcp6)
[ "$listening" = "0100007F:$hexport" ] || fail "listens on '$listening', not on 127.0.0.1 alone"

expect "the printed address" 200 "$address"
grep -q '<textarea\|id="sides"' "$scratch/body" || fail "the page is not served"
expect "no token" 403 "$base/"
expect "no token for the state" 403 "$base/api/state"
expect "a wrong token" 403 "$base/?token=${token%?}x"
expect "a token in a header" 200 "${auth[@]}" "$base/api/state"
expect "a rebound host name" 403 "${auth[@]}" -H "Host: attacker.example:$port" "$base/api/state"
expect "localhost" 200 "${auth[@]}" -H "Host: localhost:$port" "$base/api/state"
expect "the host without its port" 403 "${auth[@]}" -H "Host: 127.0.0.1" "$base/api/state"

before=$(cat "$scratch/side-a.txt")
save='{"texts":["hijacked\n","hijacked\n"],"versions":["x","y"]}'
expect "a save from another site" 403 -X POST "${auth[@]}" -H "Origin: http://attacker.example" -d "$save" "$base/api/save"
expect "a save without an origin" 403 -X POST "${auth[@]}" -d "$save" "$base/api/save"
expect "a quit from another site" 403 -X POST "${auth[@]}" -H "Origin: http://attacker.example" -d '{}' "$base/api/quit"
[ "$(cat "$scratch/side-a.txt")" = "$before" ] || fail "a refused save changed side A"

# No path reaches past the named files: sides go by place, and there is no other reader.
expect "a side past the named ones" 404 "${auth[@]}" "$base/api/side?place=2"
expect "a path for a side" 400 "${auth[@]}" "$base/api/side?place=../../../etc/passwd"
expect "a file name for a side" 400 "${auth[@]}" "$base/api/side?name=/etc/passwd"
expect "a path in the address" 404 "${auth[@]}" --path-as-is "$base/../../../../etc/passwd"
expect "an absolute path" 404 "${auth[@]}" "$base/etc/passwd"
expect "side A by place" 200 "${auth[@]}" "$base/api/side?place=0"
grep -q 'Summer Drive Mix' "$scratch/body" || fail "side A by place is not side A"

# A cover where a link stands is refused; the file the link leads to is kept.
printf '\x89PNG\r\n' >"$scratch/picture.png"
expect "a cover over a link" 500 "${picture[@]}" -H "Content-Type: image/png" --data-binary @"$scratch/picture.png" "$base/api/cover"
[ "$(cat "$scratch/elsewhere/precious")" = "keep me" ] || fail "the cover went through the link"
expect "a cover that is no picture" 415 "${picture[@]}" -H "Content-Type: text/x-sh" -d 'echo' "$base/api/cover"

# Bodies are bounded, with 413: 1 MiB of text, 20 MiB of picture.
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' 'a' >"$scratch/text"
expect "text over 1 MiB" 413 "${post[@]}" --data-binary @"$scratch/text" "$base/api/save"
head -c $((21 * 1024 * 1024)) /dev/zero >"$scratch/big.png"
expect "a picture over 20 MiB" 413 "${picture[@]}" -H "Content-Type: image/png" --data-binary @"$scratch/big.png" "$base/api/cover"
expect "a body that is no JSON" 400 "${post[@]}" -d 'texts=1' "$base/api/preview"

# What the page sends is text to draw, never a command.
marker="$scratch/ran"
for field in '"font":"x\"; touch '"$marker"'; \""' '"style":"$(touch '"$marker"')"' '"tape":"`touch '"$marker"'`"'; do
    curl -s -o /dev/null "${post[@]}" -d '{"texts":["A\n$(touch '"$marker"')\n","B\n"],'"$field"'}' "$base/api/preview"
done
curl -s -o /dev/null "${post[@]}" -d '{"texts":["A\n`touch '"$marker"'`\n"],"format":"pdf;touch '"$marker"'"}' \
    "$base/api/document?format=pdf%3Btouch%20$marker"
[ -e "$marker" ] && fail "something the page sent was run"

# Quit ends the server and everything it started.
expect "quit" 200 "${post[@]}" -d '{}' "$base/api/quit"
for _ in $(seq 100); do kill -0 "$server" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$server" 2>/dev/null; then
    fail "still running after Quit"
else
    wait "$server" || fail "Quit ended it with status $?"
fi
pgrep -P "$server" >/dev/null && fail "Quit left a child running"
server=

# So does Ctrl-C (SIGINT), with status 0.
start
kill -INT "$server"
for _ in $(seq 100); do kill -0 "$server" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$server" 2>/dev/null; then
    fail "still running after SIGINT"
else
    wait "$server" || fail "SIGINT ended it with status $?"
fi
server=
[ "$status" -eq 0 ] && echo "edit security: all checks passed"
exit "$status"
