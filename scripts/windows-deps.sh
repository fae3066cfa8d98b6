#!/usr/bin/env bash
# Third-party libraries of the Windows build, staged under DEPS_DIR for the
# MinGW-w64 toolchain, as far as the source tree asks for them:
#   - CLI11 (headers only): Debian's headers and package files, copied, so
#     that the cross build does not search the host's /usr/include;
#   - pugixml and libxml2: the Debian source of the installed -dev package,
#     fetched with apt-get into a private apt state (the system's own package
#     sources, turned into source entries; nothing under /etc is changed) and
#     built as static libraries with the toolchain.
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

# The private apt state: the system's binary package sources as source entries.
apt_state=$deps/apt
apt_options=(-o Dir::Etc::SourceList="$apt_state/sources.list" -o Dir::Etc::SourceParts="$apt_state/sources.list.d"
             -o Dir::State::Lists="$apt_state/lists" -o Dir::Cache="$apt_state/cache" -o APT::Sandbox::User=root)
apt_ready=
prepare_apt() {
  [ -z "$apt_ready" ] || return 0
  local file
  rm -rf "$apt_state"
  mkdir -p "$apt_state/sources.list.d" "$apt_state/lists/partial" "$apt_state/cache/archives/partial"
  : >"$apt_state/sources.list"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$apt_state/sources.list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt_state/sources.list.d/$(basename "$file")"
  done
  apt-get "${apt_options[@]}" update -qq >&2
  apt_ready=1
}

# Builds the Debian source of the installed DEV_PACKAGE with the toolchain
# and installs it into DEPS_DIR, once per version: stage DEV_PACKAGE [CMAKE_ARGS...]
stage() {
  local dev=$1 name version work src
  shift
  name=$(dpkg-query -W -f='${source:Package}' "$dev")
  version=$(dpkg-query -W -f='${source:Version}' "$dev")
  [ "$(cat "$deps/$name.version" 2>/dev/null)" != "$version" ] || return 0
  prepare_apt
  work=$deps/$name-source
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "$name=$version" >&2)
  tar -xf "$(ls "$work"/"${name}"_*.orig.tar.* | head -1)" -C "$work"
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
  cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$deps" "$@" >/dev/null
  cmake --build "$work/build" -j "$jobs" >/dev/null
  cmake --install "$work/build" >/dev/null
  echo "$version" >"$deps/$name.version"
}

if asks_for CLI11; then
  if [ ! -f "$deps/share/cmake/CLI11/CLI11Config.cmake" ]; then
    mkdir -p "$deps/include" "$deps/share/cmake"
    cp -r /usr/include/CLI "$deps/include/"
    cp -r /usr/share/cmake/CLI11 "$deps/share/cmake/"
  fi
  echo "-DCLI11_DIR=$deps/share/cmake/CLI11"
fi

if asks_for pugixml; then
  stage libpugixml-dev -DPUGIXML_BUILD_TESTS=OFF
  config=$(find "$deps" -path "$deps/*-source" -prune -o -name 'pugixml-config.cmake' -print | head -1)
  echo "-Dpugixml_DIR=$(dirname "$config")"
fi

if asks_for LibXml2; then
  # The parser alone: no compression, no iconv (UTF-8 and UTF-16 are built
  # in), no Python, no programs or tests.
  stage libxml2-dev -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ICU=OFF \
    -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_PROGRAMS=OFF -DLIBXML2_WITH_TESTS=OFF \
    -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF
  # CMake's FindLibXml2 takes the library and headers as given. Its users
  # must not declare a static libxml2 as imported from a DLL; the define
  # means nothing to any other header.
  echo "-DLIBXML2_INCLUDE_DIR=$deps/include/libxml2"
  echo "-DLIBXML2_LIBRARY=$(find "$deps/lib" -maxdepth 1 -name 'libxml2*.a' | head -1)"
  echo "-DCMAKE_CXX_FLAGS=-DLIBXML_STATIC"
fi
