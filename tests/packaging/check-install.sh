#!/usr/bin/env bash
# check-install.sh BUILD_DIR SOURCE_DIR CXX
# Installs into a temporary prefix, builds examples/host against it with
# find_package and with pkg-config, and runs the programs with an empty
# environment: the installed libraries must find each other by themselves.
set -euo pipefail
build=$1 source=$2 cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
unset LD_LIBRARY_PATH

fail() { echo "check-install: $*" >&2; exit 1; }
# A program run as a user would start it from a fresh shell: nothing set.
clean() { env -i "$@"; }

cmake --install "$build" --prefix "$prefix" >/dev/null
test -f "$prefix/include/RoMDX30Writer/IRoMDX30Writer.h"
if ls "$prefix/include" | grep -qv -E '^(RoMDX30Writer|RoMDX40Model|RoLogging|OrvaneSharedUtil)$'; then
  fail "unexpected headers installed: $(ls "$prefix/include")"
fi
if find "$prefix/include/RoMDX30Writer" -name 'V*Writer.h' | grep -v VStreamWriter.h | grep -q .; then
  fail "private writer headers were installed"
fi

# The input format's schemas, which an editor or xmllint can use.
for schema in mdx40-format.rng mdx40-format-strict.rng; do
  [ -f "$prefix/share/RoMDX30Writer/$schema" ] || fail "$schema was not installed"
done

libdir=$(find "$prefix" -name 'libRoMDX30Writer.so*' -printf '%h\n' | head -n1)

# The fault seam the tests fail system calls through is in the tests' copy of
# the OS layer only: the installed library and converter name the output
# file's code (so their symbols can be read) and nothing of the seam.
for binary in "$libdir/libRoMDX30Writer.so" "$prefix/bin/mdx40to30"; do
  symbols=$(nm -C "$binary" 2>/dev/null || true)
  grep -q 'VOutputFile' <<<"$symbols" || fail "no symbols to look at in $binary"
  if grep -q 'NFault' <<<"$symbols"; then fail "$binary carries the fault seam"; fi
done
if grep -l -- '-std=' "$libdir"/pkgconfig/*.pc; then fail "a .pc file sets the language standard"; fi
if nm -C "$libdir/libromdx.so" | grep -q 'NFault'; then fail "libromdx.so carries the fault seam"; fi

# The installed converter and its manual page
page=$prefix/share/man/man1/mdx40to30.1
[ -f "$page" ] || fail "no manual page $page"
groff -man -Tascii -P-cbou "$page" 2>/dev/null | grep -q -- '--layout' || fail "the manual page does not render"
# Every document a manual page cites is installed.
for man in "$prefix"/share/man/man1/*.1; do
  for doc in $(grep -oE '^\.I [A-Za-z0-9.\\-]+\.md' "$man" | sed 's/^\.I //; s/\\-/-/g'); do
    [ -f "$prefix/share/doc/RoMDX30Writer/$doc" ] || fail "$(basename "$man") cites $doc, which is not installed"
  done
done
clean "$prefix/bin/mdx40to30" --version >/dev/null || fail "the installed mdx40to30 does not start"
clean "$prefix/bin/mdx40to30" "$source/examples/body-controller.mdx40.xml" -o "$work/converted.xml" 2>/dev/null
cmp "$work/converted.xml" "$source/examples/body-controller.mdx30.xml"

# find_package
cmake -S "$source/examples/host" -B "$work/host-cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work/host-cmake" >/dev/null
clean "$work/host-cmake/host" "$work/out-cmake/door.mdx30.xml" >/dev/null
grep -q "<DID ID='did_window'>" "$work/out-cmake/door.mdx30.xml"
# the second path: a model read from an MDX 4.0 file
clean "$work/host-cmake/host" "$work/out-cmake/read.mdx30.xml" "$source/tests/data/reader/administration.xml" >/dev/null
grep -q "<ADMINISTRATION>" "$work/out-cmake/read.mdx30.xml"
# A path outside ASCII names the file it spells, byte for byte.
clean "$work/host-cmake/host" "$work/out-cmake/hé.xml" >/dev/null
test -f "$work/out-cmake/hé.xml" || fail "host wrote $(ls "$work/out-cmake") instead of hé.xml"
# Errors in the converter's form.
printf '<MDX VERSION="4.0">\n  <ADMINISTRATION>\n</MDX>\n' >"$work/bad.xml"
if clean "$work/host-cmake/host" "$work/out-cmake/bad.xml" "$work/bad.xml" 2>"$work/host.err"; then fail "host accepted malformed XML"; fi
grep -Eq "^$work/bad.xml:[0-9]+:[0-9]+: error: " "$work/host.err" || fail "host error not in file:line:col: error: form: $(cat "$work/host.err")"
if clean "$work/host-cmake/host" "$work/out-cmake/x.xml" "$work/nothere.xml" 2>"$work/host.err"; then fail "host read a missing file"; fi
grep -Fxq "$work/nothere.xml: error: cannot open the file: No such file or directory" "$work/host.err" || fail "host error: $(cat "$work/host.err")"

# pkg-config, exactly as README.md has it (the run path names the install)
export PKG_CONFIG_PATH=$libdir/pkgconfig
"$cxx" -std=c++17 "$source/examples/host/main.cpp" -o "$work/host-pc" \
    $(pkg-config --cflags --libs romdx30writer) -Wl,-rpath,"$(pkg-config --variable=libdir romdx30writer)"
clean "$work/host-pc" "$work/out-pc/door.mdx30.xml" >/dev/null
cmp "$work/out-cmake/door.mdx30.xml" "$work/out-pc/door.mdx30.xml"
# The C interface: a C program against the installed header and library.
cc=${CC:-cc}
"$cc" -std=c99 -Wall -Wextra -Werror "$source/tests/capi/romdx_test.c" -I"$prefix/include" -L"$libdir" -lromdx \
    -Wl,-rpath,"$libdir" -o "$work/romdx-c"
clean "$work/romdx-c" "$source" "$work/out-c" || fail "the C program failed against the installed romdx"
echo "installed package works with find_package, pkg-config and from C"
