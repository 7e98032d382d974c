#!/usr/bin/env bash
# scripts/run-example as a newcomer runs it, on the programs already built:
# the label's printer bytes and PDF and the card's PDF are written, each is
# named, and the card holds the tape. Its build target holds every program
# and module that the build folder makes.
#
# Usage: run_example_test.sh RUN_EXAMPLE BUILD_DIR
set -u

script=${1:-}
build=${2:-}
[ -x "$script" ] && [ -d "$build" ] || { echo "usage: $0 RUN_EXAMPLE BUILD_DIR" >&2; exit 1; }
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "${scratch:?}"' EXIT
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

CASSFOLD_EXAMPLE_BUILT=$build "$script" "$scratch" <<<y >"$scratch/out.txt" 2>"$scratch/err.txt" ||
    fail "run-example failed: $(cat "$scratch/err.txt")"
for file in example-label.prn example-label.pdf example-card.pdf; do
    [ -s "$scratch/$file" ] || fail "no $file written"
    grep -qF "$scratch/$file" "$scratch/out.txt" || fail "the output does not say where $file is"
done
grep -q "Is this ok" "$scratch/out.txt" || fail "no label dialogue: $(cat "$scratch/out.txt")"
card=$(pdftotext "$scratch/example-card.pdf" - 2>&1)
for words in "Midnight Highway" "Sunrise on Route 9" "The Night Rollers"; do
    grep -qF "$words" <<<"$card" || fail "the card lacks '$words'"
done

# Every program and module of the build folder is built by the target that run-example builds.
built=$(ninja -C "$build" -t query programs) || fail "no target 'programs' in $build"
for program in "$build"/cassfold*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=${program##*/}
    # A file no rule of this build makes is left from an older one, not a program of it.
    ninja -C "$build" -t query "$name" >/dev/null 2>&1 || continue
    grep -qx "    $name" <<<"$built" || fail "the target 'programs' does not build $name"
done
[ "$status" -eq 0 ] && echo "run-example: all checks passed"
exit "$status"
