#!/usr/bin/env bash
# check-install.sh BUILD_DIR SOURCE_DIR CXX
set -euo pipefail
build=$1 source=$2 cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
test -f "$prefix/include/RoMDX30Writer/IRoMDX30Writer.h"
if ls "$prefix/include" | grep -qv -E '^(RoMDX30Writer|RoMDX40Model|RoLogging|OrvaneSharedUtil)$'; then
  echo "unexpected headers installed: $(ls "$prefix/include")" >&2; exit 1
fi
if find "$prefix/include/RoMDX30Writer" -name 'V*Writer.h' | grep -v VStreamWriter.h | grep -q .; then
  echo "private writer headers were installed" >&2; exit 1
fi

# The input format's schemas, which an editor or xmllint can use.
for schema in mdx40-format.rng mdx40-format-strict.rng; do
  test -f "$prefix/share/RoMDX30Writer/$schema" || { echo "$schema was not installed" >&2; exit 1; }
done

libdir=$(find "$prefix" -name 'libRoMDX30Writer.so*' -printf '%h\n' | head -n1)
export LD_LIBRARY_PATH=$libdir

# find_package
cmake -S "$source/examples/host" -B "$work/host-cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work/host-cmake" >/dev/null
"$work/host-cmake/host" "$work/out-cmake/door.mdx30.xml" >/dev/null
grep -q "<DID ID='did_window'>" "$work/out-cmake/door.mdx30.xml"
# the second path: a model read from an MDX 4.0 file
"$work/host-cmake/host" "$work/out-cmake/read.mdx30.xml" "$source/tests/data/reader/administration.xml" >/dev/null
grep -q "<ADMINISTRATION>" "$work/out-cmake/read.mdx30.xml"

# pkg-config
export PKG_CONFIG_PATH=$libdir/pkgconfig
"$cxx" -std=c++17 "$source/examples/host/main.cpp" -o "$work/host-pc" $(pkg-config --cflags --libs romdx30writer)
"$work/host-pc" "$work/out-pc/door.mdx30.xml" >/dev/null
cmp "$work/out-cmake/door.mdx30.xml" "$work/out-pc/door.mdx30.xml"
echo "installed package works with find_package and pkg-config"
