#!/usr/bin/env bash
# Runs cassfold-import's bash completion the way bash does on Tab, with the
# real bash-completion helpers and the built program (for its --help), and
# checks what it offers.
#
# Usage: import_completion_test.sh COMPLETION_SCRIPT CASSFOLD_IMPORT SCRATCH_ROOT
set -u

readonly kHelpers=/usr/share/bash-completion/bash_completion
# Found before the test changes folder.
support=$(cd "$(dirname "$0")/../support" && pwd) || exit 1

completion=${1:-}
program=${2:-}
scratchRoot=${3:-}
if [ ! -f "$completion" ] || [ ! -x "$program" ] || [ -z "$scratchRoot" ]; then
    echo "usage: $0 COMPLETION_SCRIPT CASSFOLD_IMPORT SCRATCH_ROOT" >&2
    exit 1
fi
[ -f "$kHelpers" ] || { echo "FAIL: $kHelpers is missing (Debian package bash-completion)" >&2; exit 1; }

mkdir -p "$scratchRoot" || exit 1
scratch=$(mktemp -d "$scratchRoot/import-completion.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/music" "$scratch/music/album"
ln -s "$program" "$scratch/bin/cassfold-import"
touch "$scratch/music/mix.m3u8" "$scratch/music/live.cue"
cd "$scratch/music" || exit 1
PATH=$scratch/bin:$PATH

# shellcheck source=/dev/null
. "$kHelpers"
# shellcheck source=/dev/null
. "$completion"

# shellcheck source=../support/completion_offers.sh
. "$support/completion_offers.sh"

offers "--tape=" cassfold-import --ta
offers "--split=" cassfold-import --sp
offers "--force" cassfold-import --fo
offers "--one-file" cassfold-import --on
offers "C120 C46 C60 C90 none" cassfold-import --tape = ""
offers "C90" cassfold-import --tape = C9
offers "fit order release" cassfold-import --split = ""
offers "--lookup=" cassfold-import --lo
offers "--release=" cassfold-import --rel
offers "--cover-server=" cassfold-import --cov
offers "--no-cover" cassfold-import --no
offers "1 10" cassfold-import --pick = 1
offers "" cassfold-import --lookup = ""
offers "" cassfold-import --release = ""
offers "" cassfold-import --server = ""
offers "" cassfold-import --timeout = ""
offers "mix.m3u8" cassfold-import --tape = C90 mi
offers "album" cassfold-import -o al
offers "" cassfold-import --version ""

[ "$status" -eq 0 ] && echo "cassfold-import bash completion: all checks passed"
exit "$status"
