#!/usr/bin/env bash
# Checks that a program starts without the heavy libraries that only some of
# its runs need: ldd must list none of the given names.
#
# Usage: lean_start_test.sh PROGRAM LIBRARY_NAME...
set -u

program=${1:-}
shift
[ -x "$program" ] && [ $# -gt 0 ] || { echo "usage: $0 PROGRAM LIBRARY_NAME..." >&2; exit 1; }
libraries=$(ldd "$program") || { echo "FAIL: ldd $program failed" >&2; exit 1; }
status=0
for name in "$@"; do
    if grep -q -- "$name" <<<"$libraries"; then
        echo "FAIL: $program links $(grep -- "$name" <<<"$libraries" | xargs)" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "$program links none of: $*"
exit "$status"
