#!/usr/bin/env bash
# Builds the Debian package of a build tree with cpack, unpacks it with
# dpkg-deb into a scratch folder, and checks what it holds: its control
# fields (library dependencies from dpkg-shlibdeps, a description), that the
# unpacked program runs and finds its print-queue module, and that its manual
# page renders.
#
# Usage: package_test.sh BUILD_DIR SCRATCH_ROOT
set -u

build=${1:-}
scratchRoot=${2:-}
if [ ! -f "$build/CPackConfig.cmake" ] || [ -z "$scratchRoot" ]; then
    echo "usage: $0 BUILD_DIR SCRATCH_ROOT (BUILD_DIR must be a configured build tree)" >&2
    exit 1
fi
source=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")

mkdir -p "$scratchRoot" || exit 1
scratch=$(mktemp -d "$(cd "$scratchRoot" && pwd)/package.XXXXXX") || exit 1
passed=0
finish() {
    if [ "$passed" -eq 1 ]; then rm -rf "$scratch"; else echo "Scratch folder kept: $scratch" >&2; fi
}
trap finish EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB -B "$scratch/out" --config CPackConfig.cmake) >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
packages=("$scratch"/out/cassfold_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "expected one .deb, found: ${packages[*]}"
deb=${packages[0]}

# The print-queue module (or the file NAME) installed under PREFIX, in lib/ or a multiarch folder below it.
moduleUnder() {
    local module name=${2:-cassfold-cups.so}
    for module in "$1/lib/cassfold/$name" "$1"/lib/*/cassfold/"$name"; do
        [ -f "$module" ] && echo "$module" && return
    done
}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = cassfold ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version '$(field Version)', expected '$version'"
depends=$(field Depends)
for library in libc6 libcups2 libtag1v5 libcue2 libxml2; do
    grep -q "\\b$library\\b" <<<"$depends" || fail "Depends lacks $library: '$depends'"
done
grep -q 'inlay' <<<"$(field Description)" || fail "no description: '$(field Description)'"

root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
for file in usr/bin/cassfold usr/share/man/man1/cassfold.1.gz usr/share/doc/cassfold/README.md \
    usr/share/doc/cassfold/examples/side-a.txt usr/share/doc/cassfold/examples/example-tape.txt \
    usr/share/bash-completion/completions/cassfold \
    usr/bin/cassfold-import usr/share/man/man1/cassfold-import.1.gz \
    usr/share/bash-completion/completions/cassfold-import \
    usr/bin/cassfold-edit usr/share/man/man1/cassfold-edit.1.gz \
    usr/share/bash-completion/completions/cassfold-edit; do
    [ -s "$root/$file" ] || fail "the package lacks $file"
done
[ -n "$(moduleUnder "$root/usr")" ] || fail "the package lacks the print-queue module"

# Debian's copyright file carries the licence of LICENSE; the changelog names the package's version.
doc=$root/usr/share/doc/cassfold
[ -s "$doc/copyright" ] || fail "the package lacks usr/share/doc/cassfold/copyright"
grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file names no Expat (MIT) licence"
licence() { sed -n '/^Permission is hereby granted/,$p' "$1" | sed 's/^ //; s/^\.$//' | tr -s ' \n' ' '; }
[ "$(sed 's/^ //; /^License: Expat$/,$!d' "$doc/copyright" | licence /dev/stdin)" = "$(licence "$source/LICENSE")" ] ||
    fail "the copyright file's licence text differs from LICENSE"
grep -q '^Copyright (c) .* the cassfold authors$' "$source/LICENSE" || fail "LICENSE names no copyright holder"
[ -s "$doc/changelog.gz" ] || fail "the package lacks usr/share/doc/cassfold/changelog.gz"
gzip -dc "$doc/changelog.gz" >"$scratch/changelog" || fail "the packaged changelog is no gzip file"
changelogVersion=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version) ||
    fail "dpkg-parsechangelog cannot read the packaged changelog"
[ "$changelogVersion" = "$version" ] || fail "the changelog's last version is '$changelogVersion', expected '$version'"
# Every picture the README shows is installed where its link points.
pictures=$(grep -o '!\[[^]]*\]([^)]*)' "$source/README.md" | sed 's/.*(\(.*\))/\1/')
[ -n "$pictures" ] || fail "found no picture in README.md"
for picture in $pictures; do
    cmp -s "$source/$picture" "$doc/$picture" || fail "the package lacks the README's picture $picture"
done

got=$("$root/usr/bin/cassfold" --version) || fail "the unpacked cassfold --version failed"
[ "$got" = "cassfold $version" ] || fail "the unpacked cassfold --version says '$got'"
# The unpacked cassfold-import writes side files that the unpacked cassfold reads.
printf '#EXTM3U\n#EXTINF:200,Band - Song\nsong.flac\n#EXTINF:100,Band - Other\nother.flac\n' >"$scratch/mix.m3u"
(cd "$scratch" && "$root/usr/bin/cassfold-import" --tape=C60 mix.m3u 2>"$scratch/import.log") ||
    fail "the unpacked cassfold-import failed: $(cat "$scratch/import.log")"
[ "$(cat "$scratch/mix-a.txt")" = "$(printf 'mix\n/group Band\nSong 3:20')" ] ||
    fail "the unpacked cassfold-import wrote '$(cat "$scratch/mix-a.txt")'"
(cd "$scratch" && "$root/usr/bin/cassfold" -y -P "$scratch/mix.prn" mix-a.txt mix-b.txt >/dev/null) ||
    fail "the unpacked cassfold could not print the imported side files"
# The unpacked program finds its module where the package put it: it gets as
# far as looking for the print service.
readonly kNoServer=/nonexistent/cups.sock
got=$(cd "$source/examples" && CUPS_SERVER=$kNoServer "$root/usr/bin/cassfold" -y -d Office \
    side-a.txt side-b.txt 2>&1 >/dev/null)
[ "$got" = "cassfold: cannot reach the print service: is CUPS running? ($kNoServer: No such file or directory)" ] ||
    fail "the unpacked cassfold -d says '$got'"

warnings=$(MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -l "$root/usr/share/man/man1/cassfold.1.gz" 2>&1 >"$scratch/page.txt")
[ -z "$warnings" ] || fail "man -l warns: $warnings"
grep -q 'print the inlay label of an audio cassette' "$scratch/page.txt" || fail "man -l shows no NAME line"

# A plain install into a prefix holds the same files, the renderer's too when it is built.
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
for file in bin/cassfold share/man/man1/cassfold.1.gz share/doc/cassfold/README.md \
    share/doc/cassfold/examples/side-b.txt share/doc/cassfold/examples/example-tape.txt \
    share/bash-completion/completions/cassfold; do
    [ -s "$prefix/$file" ] || fail "cmake --install did not install $file"
done
[ -n "$(moduleUnder "$prefix")" ] || fail "cmake --install did not install the print-queue module"
[ -x "$prefix/bin/cassfold-import" ] && [ -s "$prefix/share/man/man1/cassfold-import.1.gz" ] &&
    [ -s "$prefix/share/bash-completion/completions/cassfold-import" ] ||
    fail "cmake --install did not install cassfold-import, its page and its completion"
[ -x "$prefix/bin/cassfold-edit" ] && [ -s "$prefix/share/man/man1/cassfold-edit.1.gz" ] &&
    [ -s "$prefix/share/bash-completion/completions/cassfold-edit" ] ||
    fail "cmake --install did not install cassfold-edit, its page and its completion"
if [ -x "$build/cassfold-render" ]; then
    [ -x "$prefix/bin/cassfold-render" ] && [ -s "$prefix/share/man/man1/cassfold-render.1.gz" ] ||
        fail "cmake --install did not install cassfold-render and its page"
    [ -s "$prefix/share/bash-completion/completions/cassfold-render" ] ||
        fail "cmake --install did not install cassfold-render's completion"
fi

# The unpacked cassfold renders a label through the unpacked cassfold-render
# beside it and the label program the package puts in its module folder, and
# a card through the card program there; the drawing libraries come with the
# package's dependencies.
if [ -x "$build/cassfold-render" ]; then
    grep -q '\blibcairo2\b' <<<"$depends" || fail "Depends lacks libcairo2: '$depends'"
    grep -q '\blibpango-1.0-0\b' <<<"$depends" || fail "Depends lacks libpango-1.0-0: '$depends'"
    (cd "$source/examples" && "$root/usr/bin/cassfold" -y -o "$scratch/label.pdf" side-a.txt side-b.txt >/dev/null) ||
        fail "the unpacked cassfold -o label.pdf failed"
    [ "$(head -c 5 "$scratch/label.pdf")" = "%PDF-" ] || fail "the unpacked cassfold -o wrote no PDF"
    for module in cassfold-label.so cassfold-card.so; do
        [ -n "$(moduleUnder "$root/usr" "$module")" ] || fail "the package lacks $module"
        [ -n "$(moduleUnder "$prefix" "$module")" ] || fail "cmake --install did not install $module"
        [ ! -e "$root/usr/bin/$module" ] || fail "$module is installed as a command"
    done
    for program in "$root/usr/bin/cassfold" "$prefix/bin/cassfold"; do
        rm -f "$scratch/card.pdf"
        (cd "$source/examples" && "$program" --card -y -o "$scratch/card.pdf" side-a.txt side-b.txt >/dev/null) ||
            fail "$program --card -o card.pdf failed"
        pdfinfo "$scratch/card.pdf" | grep -q '^Page size: *324 x 328.5 pts' ||
            fail "$program --card wrote no card-sized PDF: $(pdfinfo "$scratch/card.pdf" 2>&1 | grep 'Page size')"
    done
    for program in "$root/usr/bin/cassfold-render" "$prefix/bin/cassfold-render"; do
        rm -f "$scratch/label.pdf" "$scratch/card.pdf"
        printf 'Side A\r\n' | "$program" -o "$scratch/label.pdf" || fail "$program -o label.pdf failed"
        [ "$(head -c 5 "$scratch/label.pdf")" = "%PDF-" ] || fail "$program -o wrote no PDF"
        "$program" --card -o "$scratch/card.pdf" "$source/examples/example-tape.txt" ||
            fail "$program --card -o card.pdf failed"
        pdfinfo "$scratch/card.pdf" | grep -q '^Page size: *324 x 328.5 pts' || fail "$program --card wrote no card"
    done
fi

passed=1
echo "debian package: all checks passed"
