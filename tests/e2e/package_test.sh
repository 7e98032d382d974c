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

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = cassfold ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version '$(field Version)', expected '$version'"
depends=$(field Depends)
for library in libc6 libstdc++6 libcups2; do
    grep -q "\\b$library\\b" <<<"$depends" || fail "Depends lacks $library: '$depends'"
done
grep -q 'inlay' <<<"$(field Description)" || fail "no description: '$(field Description)'"

root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
for file in usr/bin/cassfold usr/share/man/man1/cassfold.1.gz usr/share/doc/cassfold/README.md \
    usr/share/doc/cassfold/examples/side-a.txt usr/share/bash-completion/completions/cassfold; do
    [ -s "$root/$file" ] || fail "the package lacks $file"
done
modules=("$root"/usr/lib/cassfold/cassfold-cups.so "$root"/usr/lib/*/cassfold/cassfold-cups.so)
found=
for module in "${modules[@]}"; do [ -f "$module" ] && found=$module; done
[ -n "$found" ] || fail "the package lacks the print-queue module"

got=$("$root/usr/bin/cassfold" --version) || fail "the unpacked cassfold --version failed"
[ "$got" = "cassfold $version" ] || fail "the unpacked cassfold --version says '$got'"

warnings=$(MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -l "$root/usr/share/man/man1/cassfold.1.gz" 2>&1 >"$scratch/page.txt")
[ -z "$warnings" ] || fail "man -l warns: $warnings"
grep -q 'print the inlay label of an audio cassette' "$scratch/page.txt" || fail "man -l shows no NAME line"

passed=1
echo "debian package: all checks passed"
