#!/usr/bin/env bash
# The main job: builds the tools if needed (mdx40to30, mdx40 and their manual
# pages), then converts MDX 4.0 files into MDX 3.0 documents in out/.
#   ./run.sh                       the bundled example, examples/body-controller.mdx40.xml
#   ./run.sh OPTION...             the bundled example, with those options
#   ./run.sh FILE... [OPTION...]   your files; options go to mdx40to30 (see --help),
#                                  -o or -d replace the default "-d out"
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/packages.sh"
romdx_require_packages

build_dir=${BUILD_DIR:-$root/build}
converter=$build_dir/tools/mdx40to30/mdx40to30
jobs=$(nproc 2>/dev/null || echo 2)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Once configured, the build reconfigures itself when a CMake file changes.
# A first configuration leaves the tests out: they need packages the
# converter does not (./test.sh turns them on in the same folder).
configured=true
[ -f "$build_dir/CMakeCache.txt" ] || configured=false
[ -x "$converter" ] || echo "run.sh: building the tools in ${build_dir#"$PWD"/} (a first build takes about a minute, two on two cores)" >&2
if ! {
  { $configured || cmake -S "$root" -B "$build_dir" -DROMDX_BUILD_TESTS=OFF; } &&
    cmake --build "$build_dir" -j "$jobs" --target mdx40to30 mdx40 mdx40to30-man mdx40-man
} >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed" >&2
  exit 1
fi
# exec skips the EXIT trap: nothing may be left for it.
rm -f "$log"
trap - EXIT

# Paths are printed as given, so name out/ relative to where we stand when we can.
out=$root/out
[ "$PWD" = "$root" ] && out=out

# Without an input (no file, no @LIST, no --files) the bundled example is
# converted, with whatever options were given.
args=("$@")
has_input=false
takes_value=false
for arg in "${args[@]}"; do
  if $takes_value; then takes_value=false; continue; fi
  case $arg in
    -o|-d|--layout|--log|--report|-j|--jobs|--max-errors|--max-warnings|--set-version|--no-warn|--color) takes_value=true ;;
    --files|--files=*) has_input=true; takes_value=$([ "$arg" = --files ] && echo true || echo false) ;;
    -) has_input=true ;;
    -*) ;;
    *) has_input=true ;;
  esac
done
if ! $has_input; then
  example=$root/examples/body-controller.mdx40.xml
  [ "$PWD" = "$root" ] && example=examples/body-controller.mdx40.xml
  args=("$example" "${args[@]}")
fi
for arg in "${args[@]}"; do
  case $arg in -o|-d|-o*|-d*|-h|--help|--version) exec "$converter" "${args[@]}" ;; esac
done
exec "$converter" "${args[@]}" -d "$out"
