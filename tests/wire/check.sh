#!/usr/bin/env bash
# Runs a program that writes datagrams with the fields they should decode to (the case file of
# check_wire.js) and checks them with node-insim (installed into NODE_PREFIX when missing).
#   usage: check.sh NODE_PREFIX PROGRAM [ARGUMENT...]
# To check another sender, build a program that prints its case file on standard output and
# register a test like the stand-in's in tests/wire/CMakeLists.txt.
set -euo pipefail
here=$(dirname "$0")
prefix=$1
shift
cases=$(mktemp)
trap 'rm -f "$cases"' EXIT
"$@" >"$cases"
bash "$here/with_node_insim.sh" "$prefix" node "$here/check_wire.js" "$cases"
