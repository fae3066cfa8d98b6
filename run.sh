#!/usr/bin/env bash
# The main job: builds if needed, then writes the sample ECU to out/.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
romdx_require_packages

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)" --target mdx30-sample >/dev/null
mkdir -p out
"$build_dir/tools/sample/mdx30-sample" out/sample.mdx30.xml
