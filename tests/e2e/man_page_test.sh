#!/usr/bin/env bash
# Renders each manual page with groff, all warnings on, and fails on any
# warning; checks that cassfold(1) names every long option that
# cassfold --help lists.
#
# Usage: man_page_test.sh CASSFOLD PAGE...
set -u

cassfold=${1:-}
shift
[ -x "$cassfold" ] && [ $# -gt 0 ] || { echo "usage: $0 CASSFOLD PAGE..." >&2; exit 1; }
status=0

for page in "$@"; do
    warnings=$(groff -ww -z -man -Tutf8 "$page" 2>&1)
    if [ -n "$warnings" ] || [ ! -s "$page" ]; then
        echo "FAIL: $page does not render cleanly:" >&2
        echo "$warnings" >&2
        status=1
    fi
done

# The page's text as a reader sees it, without hyphenation at line ends.
text=$(groff -man -Tascii -rLL=2000n -rHY=0 -P-cbou "$1" 2>/dev/null)
for option in $("$cassfold" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    if ! grep -q -- "$option" <<<"$text"; then
        echo "FAIL: $1 does not describe $option" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "manual pages: all checks passed"
exit "$status"
