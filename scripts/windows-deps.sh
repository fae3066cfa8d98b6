#!/usr/bin/env bash
# Third-party libraries of the Windows build, staged under DEPS_DIR for the
# MinGW-w64 toolchain, as far as the source tree asks for them:
#   - CLI11 (headers only): Debian's headers and package files, copied, so
#     that the cross build does not search the host's /usr/include;
#   - pugixml: the Debian source of the installed libpugixml-dev, fetched with
#     apt-get into a private apt state (the system's own package sources,
#     turned into source entries; nothing under /etc is changed) and built as
#     a static library with the toolchain.
# Prints one CMake argument per line that points the build at them.
#   windows-deps.sh DEPS_DIR TOOLCHAIN_FILE
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p "$1"
deps=$(cd "$1" && pwd)
toolchain=$2
jobs=$(nproc 2>/dev/null || echo 2)

asks_for() {
  grep -rqs --include=CMakeLists.txt --include='*.cmake' "find_package($1" \
    CMakeLists.txt platform tools tests examples 2>/dev/null
}

if asks_for CLI11; then
  if [ ! -f "$deps/share/cmake/CLI11/CLI11Config.cmake" ]; then
    mkdir -p "$deps/include" "$deps/share/cmake"
    cp -r /usr/include/CLI "$deps/include/"
    cp -r /usr/share/cmake/CLI11 "$deps/share/cmake/"
  fi
  echo "-DCLI11_DIR=$deps/share/cmake/CLI11"
fi

# The system's binary package sources as source entries, for apt-get source.
source_entries() {
  local out=$1 file
  mkdir -p "$out/sources.list.d"
  : >"$out/sources.list"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$out/sources.list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$out/sources.list.d/$(basename "$file")"
  done
}

if asks_for pugixml; then
  version=$(dpkg-query -W -f='${source:Version}' libpugixml-dev)
  stamp=$deps/pugixml.version
  if [ "$(cat "$stamp" 2>/dev/null)" != "$version" ]; then
    work=$deps/pugixml-source
    rm -rf "$work"
    mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
    source_entries "$work"
    apt_options=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/sources.list.d"
                 -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User=root)
    apt-get "${apt_options[@]}" update -qq >&2
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "pugixml=$version" >&2)
    tar -xzf "$work"/pugixml_*.orig.tar.gz -C "$work"
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'pugixml*' | head -1)
    cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
    cmake --build "$work/build" -j "$jobs" >/dev/null
    cmake --install "$work/build" >/dev/null
    echo "$version" >"$stamp"
  fi
  config=$(find "$deps/lib" "$deps/share" -name 'pugixml-config.cmake' 2>/dev/null | head -1)
  echo "-Dpugixml_DIR=$(dirname "$config")"
fi
