#!/usr/bin/env bash
# run_installed_host_test.sh BUILD_DIR SOURCE_DIR CXX "FLAGS"
set -euo pipefail
build=$1 source=$2 cxx=$3 flags=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" || { cat "$work/install.log"; fail "install"; }
pc=$(find "$work/prefix" -name prt.pc)
[ -n "$pc" ] || fail "no prt.pc installed"
export PKG_CONFIG_PATH=$(dirname "$pc")

# A host needs no header beyond the installed ones: not cairo's, not the
# source tree's.
cflags=$(pkg-config --cflags prt)
case "$cflags" in *cairo*|*"$source"*) fail "pkg-config --cflags prt gives $cflags" ;; esac

CXXFLAGS="-O1 -Wall -Wextra -Werror $flags" LDFLAGS="$flags" \
  make -s -C "$source/examples/host" BUILD="$work" CXX="$cxx" || fail "the example host does not build"

cd "$work"
"$work/host" "$source/examples/demo.tvp" --png host.png 2> host.err || { cat host.err; fail "the host failed"; }
[ -s host.png ] || fail "the host wrote no picture"
[ ! -s host.err ] || { cat host.err; fail "the host complained"; }

"$work/prefix/bin/prtview" --png prtview.png "$source/examples/demo.tvp" 2> prtview.err ||
  { cat prtview.err; fail "the installed prtview failed"; }
cmp -s host.png prtview.png || fail "the host and prtview show the panel differently"

# The runtime's messages come from the installed resource library.
"$work/host" "$work/none.tvp" --png none.png 2> none.err || true
grep -q "none.tvp> cannot be opened" none.err || { cat none.err; fail "no message for a missing panel"; }
echo "installed host: ok"
