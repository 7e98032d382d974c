#!/usr/bin/env bash
# Runs the bash completions of cassfold and cassfold-render the way bash
# does on Tab, with the real bash-completion helpers, the built programs
# (for their --help) and a stand-in lpstat that lists two queues, and checks
# what they offer.
#
# Usage: completion_test.sh COMPLETION_SCRIPT CASSFOLD SCRATCH_ROOT RENDER_COMPLETION_SCRIPT CASSFOLD_RENDER
set -u

readonly kHelpers=/usr/share/bash-completion/bash_completion
# Found before the test changes folder.
support=$(cd "$(dirname "$0")/../support" && pwd) || exit 1

completion=${1:-}
cassfold=${2:-}
scratchRoot=${3:-}
renderCompletion=${4:-}
renderer=${5:-}
if [ ! -f "$completion" ] || [ ! -x "$cassfold" ] || [ -z "$scratchRoot" ] || [ ! -f "$renderCompletion" ] ||
    [ ! -x "$renderer" ]; then
    echo "usage: $0 COMPLETION_SCRIPT CASSFOLD SCRATCH_ROOT RENDER_COMPLETION_SCRIPT CASSFOLD_RENDER" >&2
    exit 1
fi
[ -f "$kHelpers" ] || { echo "FAIL: $kHelpers is missing (Debian package bash-completion)" >&2; exit 1; }

mkdir -p "$scratchRoot" || exit 1
scratch=$(mktemp -d "$scratchRoot/completion.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/tape"
ln -s "$cassfold" "$scratch/bin/cassfold"
ln -s "$renderer" "$scratch/bin/cassfold-render"
printf '#!/bin/sh\n[ "$1" = -e ] && printf "Office\\nLabel_Printer\\n"\n' >"$scratch/bin/lpstat"
chmod 755 "$scratch/bin/lpstat"
touch "$scratch/tape/side-a.txt" "$scratch/tape/side-b.txt" "$scratch/tape/label.prn"
cd "$scratch/tape" || exit 1
PATH=$scratch/bin:$PATH

# shellcheck source=/dev/null
. "$kHelpers"
# shellcheck source=/dev/null
. "$completion"
# shellcheck source=/dev/null
. "$renderCompletion"

# shellcheck source=../support/completion_offers.sh
. "$support/completion_offers.sh"

offers "--queue" cassfold --qu
offers "--preview= --printer-profile= --printer=" cassfold --pr
offers "Label_Printer Office" cassfold -o x.pdf --printer-profile = ""
offers "Office" cassfold calibrate Of
offers "--measured=" cassfold calibrate Office --me
offers "--back-offset= --help --measured= --offset=" cassfold calibrate Office -
offers "" cassfold calibrate Office --measured = ""
offers "calibrate" cassfold cal
offers "auto picture text" cassfold --preview = ""
offers "picture" cassfold -y --preview p
offers "--help" cassfold --he
offers "Label_Printer Office" cassfold -d ""
offers "Office" cassfold -y -d Of
offers "Label_Printer" cassfold --queue = L
offers "side-a.txt side-b.txt" cassfold --queue s
offers "label.prn" cassfold -P l
offers "label.prn" cassfold --printer = l
offers "--output=" cassfold --outp
offers "label.prn" cassfold -o l
offers "label.prn" cassfold --output = l
offers "pdf png" cassfold -o x --format = p
offers "C120 C46 C60 C90 none" cassfold --tape = ""
offers "C120" cassfold --tape = C1
offers "none" cassfold -y --tape = n
offers "--tape=" cassfold --ta
offers "side-a.txt side-b.txt" cassfold -y side-a.txt side-
offers "" cassfold --version ""
offers "--charset=" cassfold --ch
offers "auto cp1252 cp437 latin1 utf-8" cassfold --charset = ""
offers "cp1252 cp437" cassfold --charset c
offers "utf-8" cassfold -y --charset = u
offers "--look=" cassfold --lo
offers "clean dots" cassfold -o x.pdf --look = ""
offers "dots" cassfold -o x.pdf --look d
offers "--dpi=" cassfold --dp
offers "" cassfold -o x.png --dpi = ""

offers "--pins=" cassfold-render --pi
offers "24 9" cassfold-render --pins = ""
offers "continuous sheet" cassfold-render --paper = ""
offers "sheet" cassfold-render -o x.pdf --paper s
offers "1252 437 850 852 857 860 863 865 866" cassfold-render --codepage = ""
offers "860 863 865 866" cassfold-render --codepage = 86
offers "--page-length=" cassfold-render --page-
offers "" cassfold-render --page-length = ""
offers "clean dots" cassfold-render --look = ""
offers "pdf png" cassfold-render --format p
offers "label.prn" cassfold-render -o x.pdf l
offers "label.prn" cassfold-render --output = l
offers "--calibration" cassfold-render --cal
offers "Label_Printer Office" cassfold-render --calibration -d ""
offers "Office" cassfold-render --calibration --queue = O
offers "Office" cassfold-render --printer-profile = O

[ "$status" -eq 0 ] && echo "bash completion: all checks passed"
exit "$status"
