#!/usr/bin/env bash
# Documents written to devices, pipes and names under /dev, in a private
# mount namespace whose /dev is a scratch tmpfs holding its own null and
# full devices, so the real /dev is never touched: a device or a pipe is
# written in place and stays what it is, a write error on it is reported, a
# name that is not in /dev is not created there, and a document reaches a
# process substitution's /dev/fd/N.
#
# Usage: device_output_test.sh PATH_TO_CASSFOLD_RENDER PATH_TO_CASSFOLD EXAMPLES_DIR
# (it runs itself again inside the namespace, with a fourth argument).
# Exits 0 when every check passes, 1 on a failure, 77 when no private mount
# namespace can be made here (not root, or no unshare).
set -u

readonly kSkip=77
render=${1:-}
cassfold=${2:-}
examples=${3:-}
if [ ! -x "$render" ] || [ ! -x "$cassfold" ] || [ ! -f "$examples/side-a.txt" ]; then
    echo "usage: $0 PATH_TO_CASSFOLD_RENDER PATH_TO_CASSFOLD EXAMPLES_DIR" >&2
    exit 1
fi
# Whether this process has a mount namespace of its own is told by the
# kernel, never by the environment or the arguments: its namespace is not
# that of the process that started it (unshare execs this script in its own
# place, so that is still the caller) nor, where it can be read, process 1's.
mountNamespace() { readlink "/proc/$1/ns/mnt" 2>/dev/null; }
own=$(mountNamespace self)
parent=$(mountNamespace "$PPID")
init=$(mountNamespace 1)
if [ -z "$own" ] || [ -z "$parent" ]; then
    echo "the mount namespaces cannot be told apart here; skipping." >&2
    exit "$kSkip"
fi
if [ "$own" = "$parent" ] || [ "$own" = "$init" ]; then
    # The fourth argument only says that this is the second try.
    if [ "$#" -ge 4 ]; then
        echo "FAIL: still not in a private mount namespace; the real /dev is left alone." >&2
        exit 1
    fi
    if ! command -v unshare >/dev/null || ! unshare -m --propagation private true 2>/dev/null; then
        echo "no private mount namespace can be made here; skipping." >&2
        exit "$kSkip"
    fi
    exec unshare -m --propagation private "$0" "$@" inside
fi

# From here on, inside the namespace: /dev is the scratch one.
mount -t tmpfs cassfold-dev /dev || exit 1
mknod -m 666 /dev/null c 1 3 && mknod -m 666 /dev/full c 1 7 || exit 1
ln -s /proc/self/fd /dev/fd && ln -s /proc/self/fd/1 /dev/stdout || exit 1
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
printf '\033@Hello\r\n\f' >"$scratch/in.prn"

isDevice() { [ -c "$1" ] && [ ! -L "$1" ]; }

# /dev/null: written in place, still the device.
"$render" --format=pdf -o /dev/null "$scratch/in.prn" || fail "-o /dev/null failed"
isDevice /dev/null || fail "/dev/null is no longer a device"
(cd "$examples" && "$cassfold" -y -o /dev/null --format=pdf side-a.txt side-b.txt >/dev/null) || fail "cassfold -o /dev/null failed"
isDevice /dev/null || fail "cassfold replaced /dev/null"

# /dev/full: the write error, status 1, the device kept.
err=$("$render" --format=pdf -o /dev/full "$scratch/in.prn" 2>&1)
status=$?
[ "$status" = 1 ] || fail "-o /dev/full gave status $status"
[[ "$err" == *"No space left on device"* ]] || fail "-o /dev/full said: $err"
isDevice /dev/full || fail "/dev/full is no longer a device"
# cassfold's printer on /dev/full: the same, as a printer.
err=$(cd "$examples" && "$cassfold" -y -P /dev/full side-a.txt side-b.txt 2>&1 >/dev/null)
status=$?
[ "$status" = 1 ] || fail "cassfold -P /dev/full gave status $status"
[ "$err" = "cassfold: cannot write to printer /dev/full: No space left on device" ] || fail "cassfold -P /dev/full said: $err"
isDevice /dev/full || fail "cassfold -P replaced /dev/full"

# /dev/stdout, a symbolic link to a pipe here: the document goes down the pipe, the link stays.
bytes=$("$render" --format=pdf -o /dev/stdout "$scratch/in.prn" | head -c 5)
[ "$bytes" = "%PDF-" ] || fail "-o /dev/stdout did not reach the pipe: '$bytes'"
[ -L /dev/stdout ] || fail "/dev/stdout is no longer a link"

# A process substitution's /dev/fd/N.
got=$("$render" --format=pdf -o >(head -c 5 >"$scratch/substituted") "$scratch/in.prn"; sleep 0.5; cat "$scratch/substituted")
[ "$got" = "%PDF-" ] || fail "-o >(cmd) did not reach the command: '$got'"

# A FIFO: its reader gets the document, and it stays a FIFO.
mkfifo "$scratch/fifo"
head -c 5 <"$scratch/fifo" >"$scratch/from-fifo" &
reader=$!
"$render" --format=pdf -o "$scratch/fifo" "$scratch/in.prn" || fail "-o FIFO failed"
wait "$reader"
[ "$(cat "$scratch/from-fifo")" = "%PDF-" ] || fail "the FIFO's reader got no PDF"
[ -p "$scratch/fifo" ] || fail "the FIFO was replaced"

# A name in /dev that is not there is not made.
err=$("$render" --format=pdf -o /dev/lp9 "$scratch/in.prn" 2>&1)
status=$?
[ "$status" = 1 ] || fail "-o /dev/lp9 gave status $status"
[ ! -e /dev/lp9 ] || fail "a file was created under /dev"
[ -z "$(ls -A /dev | grep -v -x -e null -e full -e fd -e stdout)" ] || fail "something was left in /dev: $(ls -A /dev)"
[ "$err" = "cassfold-render: cannot open /dev/lp9: No such file or directory" ] || fail "-o /dev/lp9 said: $err"

echo "documents on devices and pipes: all checks passed"
