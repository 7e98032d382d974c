#!/usr/bin/env bash
# Checks that a program starts without the heavy libraries that only some of
# its runs need: ldd must list none of the given names. With --libc-only, ldd
# must list nothing but the C library (and the kernel's vDSO and the loader).
#
# Usage: lean_start_test.sh PROGRAM LIBRARY_NAME...
#        lean_start_test.sh --libc-only PROGRAM
set -u

libcOnly=false
if [ "${1:-}" = --libc-only ]; then
    libcOnly=true
    shift
fi
program=${1:-}
shift
if [ ! -x "$program" ] || { ! "$libcOnly" && [ $# -eq 0 ]; }; then
    echo "usage: $0 PROGRAM LIBRARY_NAME... | $0 --libc-only PROGRAM" >&2
    exit 1
fi
libraries=$(ldd "$program") || { echo "FAIL: ldd $program failed" >&2; exit 1; }
status=0
if "$libcOnly"; then
    others=$(grep -vE '^\s*(linux-vdso\.so\.1|libc\.so\.6 => |/lib64/ld-linux[^ ]*\.so\.[0-9]+ )' <<<"$libraries")
    if [ -n "$others" ]; then
        echo "FAIL: $program links more than the C library: $(xargs <<<"$others")" >&2
        status=1
    fi
    [ "$status" -eq 0 ] && echo "$program links the C library alone"
    exit "$status"
fi
for name in "$@"; do
    if grep -q -- "$name" <<<"$libraries"; then
        echo "FAIL: $program links $(grep -- "$name" <<<"$libraries" | xargs)" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "$program links none of: $*"
exit "$status"
