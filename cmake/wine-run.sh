#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh RUNTIME_DIRS PROGRAM [ARGS...]
# RUNTIME_DIRS (Unix folders separated by ":") are put on Wine's DLL search
# path; Wine's own chatter is silenced unless WINEDEBUG says otherwise.
set -euo pipefail
runtime_dirs=$1
shift
search=
IFS=: read -r -a dirs <<<"$runtime_dirs"
for dir in "${dirs[@]}"; do
  [ -n "$dir" ] && search="${search:+$search;}Z:${dir//\//\\}"
done
export WINEPATH="${search}${WINEPATH:+;$WINEPATH}"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec "${ROMDX_WINE:-wine}" "$@"
