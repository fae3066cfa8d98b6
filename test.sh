#!/usr/bin/env bash
# Configures, builds and runs every test. Installs missing Debian packages when
# run as root; otherwise names the one apt-get command to run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
romdx_require_packages

build_dir=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build_dir" -DROMDX_BUILD_TESTS=ON >/dev/null
cmake --build "$build_dir" -j "$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
