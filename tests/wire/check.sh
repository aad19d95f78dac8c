#!/usr/bin/env bash
# Runs a program that writes datagrams with the fields they should decode to (the case file of
# check_wire.js) and checks them with node-insim. Installs node-insim 6 into NODE_PREFIX first
# when it is not there yet.
#   usage: check.sh NODE_PREFIX PROGRAM [ARGUMENT...]
# To check another sender, build a program that prints its case file on standard output and
# register a test like the stand-in's in tests/wire/CMakeLists.txt.
set -euo pipefail
prefix=$1
shift
command -v node >/dev/null || { echo "node is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
if [ ! -d "$prefix/node_modules/node-insim" ]; then
  mkdir -p "$prefix"
  # One installation at a time when several checks start together.
  flock "$prefix" npm install --silent --no-audit --no-fund --prefix "$prefix" node-insim@6 >&2
fi
cases=$(mktemp)
trap 'rm -f "$cases"' EXIT
"$@" >"$cases"
NODE_PATH="$prefix/node_modules" node "$(dirname "$0")/check_wire.js" "$cases"
