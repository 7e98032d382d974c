#!/usr/bin/env bash
# Runs cassfold-edit's bash completion the way bash does on Tab, with the
# real bash-completion helpers and the built program (for its --help), and
# checks what it offers.
#
# Usage: edit_completion_test.sh COMPLETION_SCRIPT CASSFOLD_EDIT
set -u

readonly kHelpers=/usr/share/bash-completion/bash_completion
support=$(cd "$(dirname "$0")/../support" && pwd) || exit 1

completion=${1:-}
program=${2:-}
if [ ! -f "$completion" ] || [ ! -x "$program" ]; then
    echo "usage: $0 COMPLETION_SCRIPT CASSFOLD_EDIT" >&2
    exit 1
fi
[ -f "$kHelpers" ] || { echo "FAIL: $kHelpers is missing (Debian package bash-completion)" >&2; exit 1; }

scratch=$(mktemp -d) || exit 1
trap 'rm -rf "${scratch:?}"' EXIT
mkdir "$scratch/bin" "$scratch/tapes"
ln -s "$program" "$scratch/bin/cassfold-edit"
touch "$scratch/tapes/summer-a.txt" "$scratch/tapes/summer-b.txt"
cd "$scratch/tapes" || exit 1
PATH=$scratch/bin:$PATH

# shellcheck source=/dev/null
. "$kHelpers"
# shellcheck source=/dev/null
. "$completion"
# shellcheck source=../support/completion_offers.sh
. "$support/completion_offers.sh"

offers "--port=" cassfold-edit --po
offers "--open" cassfold-edit --op
offers "--tape=" cassfold-edit --ta
offers "C120 C46 C60 C90 none" cassfold-edit --tape = ""
offers "jcard short" cassfold-edit --card = ""
offers "a4 card letter" cassfold-edit --sheet = ""
offers "" cassfold-edit --port = ""
offers "" cassfold-edit --font = ""
offers "summer-a.txt summer-b.txt" cassfold-edit --open su
offers "" cassfold-edit --help ""

[ "$status" -eq 0 ] && echo "cassfold-edit bash completion: all checks passed"
exit "$status"
