#!/usr/bin/env bash
# Installs the package as docs/python.md says, in a temporary copy of the
# checkout (so the checkout stays as it is), and runs the page's sessions
# with the installed package: the command a newcomer runs, and what it gives.
#   check-venv-install.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "check-venv-install: $*" >&2; exit 1; }

# The checkout as a newcomer has it: no build directories, no outputs.
mkdir "$work/checkout"
(cd "$source_dir" && tar --exclude='./build*' --exclude='./out' --exclude='./.git' --exclude='./python/build' \
   --exclude='*.egg-info' --exclude='__pycache__' -cf - .) | (cd "$work/checkout" && tar -xf -)

command=$(awk '/^```sh$/ { inBlock = 1; next } /^```/ { inBlock = 0 } inBlock && /-m venv/' "$source_dir/docs/python.md")
[ -n "$command" ] || fail "docs/python.md shows no install command"
cd "$work/checkout"
echo "$ $command"
env -u PYTHONPATH bash -c "$command" > "$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; fail "the install failed"; }

# The package comes from the environment, with the libraries it loads.
where=$(cd / && env -u PYTHONPATH "$work/checkout/venv/bin/python" -c 'import romdx; print(romdx.__file__)')
case "$where" in
  "$work/checkout/venv/"*) ;;
  *) fail "romdx was imported from $where, not from the environment" ;;
esac
env -u PYTHONPATH ROMDX_SOURCE_DIR="$work/checkout" PYTHONDONTWRITEBYTECODE=1 \
  "$work/checkout/venv/bin/python" -m pytest -q -p no:cacheprovider "$work/checkout/tests/python/test_docs.py"
echo "check-venv-install: installed into a virtual environment; the sessions of docs/python.md print what it shows"
