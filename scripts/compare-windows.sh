#!/usr/bin/env bash
# Writes the same documents with the Linux programs and with the Windows
# programs under Wine, and compares them byte for byte:
#   - the in-code sample (tools/sample);
#   - with the converter (tools/mdx40to30): every examples/*.mdx40.xml in the
#     three layouts. An input that the Linux converter cannot convert is
#     reported as skipped (the Linux suite tests the converter itself);
#   - with tools/mdx40: the list and the comparison of the bundled example and
#     its next release, as text and as JSON.
# One line per document: "same NAME", "DIFFERS NAME" or "SKIPPED NAME".
# Exit status 1 when any document differs or is missing on one side only.
#   compare-windows.sh [WINDOWS_BUILD_DIR] [LINUX_BUILD_DIR]
# The Windows build must be built; the Linux build (default build/, the one
# ./test.sh uses) is configured and built as far as needed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
windows_dir=$(cd "${1:-build-windows}" && pwd)
linux_dir=${2:-build}
jobs=$(nproc 2>/dev/null || echo 2)

export WINEPREFIX=${WINEPREFIX:-$windows_dir/wine}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}

# The emulator the toolchain chose: cmake/wine-run.sh with the runtime DLL folders.
runtime_path=$(sed -n 's/^ROMDX_MINGW_RUNTIME_PATH:[A-Z]*=//p' "$windows_dir/CMakeCache.txt")
run_windows() { "$root/cmake/wine-run.sh" "$runtime_path" "$@"; }

out=$windows_dir/compare
rm -rf "$out"
mkdir -p "$out/linux" "$out/windows"

if [ ! -f "$linux_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$linux_dir" >/dev/null
fi

status=0
compare() {
  local name=$1
  if [ -s "$out/linux/$name" ] && cmp -s "$out/linux/$name" "$out/windows/$name"; then
    echo "same $name ($(wc -c <"$out/linux/$name") bytes)"
  else
    echo "DIFFERS $name"
    [ -f "$out/linux/$name" ] || echo "  not written by the Linux program"
    [ -f "$out/windows/$name" ] || echo "  not written by the Windows program"
    if [ -f "$out/linux/$name" ] && [ -f "$out/windows/$name" ]; then
      cmp "$out/linux/$name" "$out/windows/$name" | sed 's/^/  /' || true
    fi
    status=1
  fi
}

cmake --build "$linux_dir" -j "$jobs" --target mdx30-sample >/dev/null
cmake --build "$windows_dir" -j "$jobs" --target mdx30-sample >/dev/null
linux_sample=$(find "$linux_dir" -type f -name mdx30-sample -perm -u+x | head -1)
name=sample.mdx30.xml
"$linux_sample" "$out/linux/$name" >/dev/null || true
run_windows "$windows_dir/bin/mdx30-sample.exe" "$out/windows/$name" >/dev/null || true
compare "$name"

if [ -f tools/mdx40to30/CMakeLists.txt ]; then
  cmake --build "$linux_dir" -j "$jobs" --target mdx40to30 >/dev/null
  cmake --build "$windows_dir" -j "$jobs" --target mdx40to30 >/dev/null
  linux_tool=$(find "$linux_dir" -type f -name mdx40to30 -perm -u+x | head -1)
  windows_tool=$windows_dir/bin/mdx40to30.exe
  shopt -s nullglob
  for input in examples/*.mdx40.xml; do
    base=$(basename "$input" .mdx40.xml)
    for layout in compact lines indented; do
      name=$base.$layout.mdx30.xml
      if ! "$linux_tool" "$input" -o "$out/linux/$name" --layout "$layout" --quiet 2>"$out/linux/$name.log"; then
        echo "SKIPPED $name: the Linux converter failed: $(head -1 "$out/linux/$name.log")"
        continue
      fi
      run_windows "$windows_tool" "$input" -o "$out/windows/$name" --layout "$layout" --quiet \
        2>"$out/windows/$name.log" || sed 's/^/  windows: /' "$out/windows/$name.log"
      compare "$name"
    done
  done
fi

if [ -f tools/mdx40/CMakeLists.txt ]; then
  cmake --build "$linux_dir" -j "$jobs" --target mdx40 >/dev/null
  cmake --build "$windows_dir" -j "$jobs" --target mdx40 >/dev/null
  linux_tool=$(find "$linux_dir" -type f -name mdx40 -perm -u+x | head -1)
  windows_tool=$windows_dir/bin/mdx40.exe
  while IFS='|' read -r name args; do
    # shellcheck disable=SC2086
    "$linux_tool" $args >"$out/linux/$name" 2>/dev/null || true
    # shellcheck disable=SC2086
    run_windows "$windows_tool" $args >"$out/windows/$name" 2>/dev/null || true
    compare "$name"
  done <<EOF
mdx40-list.txt|list --ids examples/body-controller.mdx40.xml examples/body-controller-2.4.mdx40.xml
mdx40-list.json|list --ids --json examples/body-controller.mdx40.xml
mdx40-compare.txt|compare --comments examples/body-controller.mdx40.xml examples/body-controller-2.4.mdx40.xml
mdx40-compare.json|compare --json examples/body-controller.mdx40.xml examples/body-controller-2.4.mdx40.xml
EOF
fi
exit $status
