#!/usr/bin/env bash
# Runs a command with node-insim 6 on NODE_PATH, installing it into NODE_PREFIX first when it is
# not there yet.
#   usage: with_node_insim.sh NODE_PREFIX COMMAND [ARGUMENT...]
set -euo pipefail
prefix=$1
shift
command -v node >/dev/null || { echo "node is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
if [ ! -d "$prefix/node_modules/node-insim" ]; then
  mkdir -p "$prefix"
  # One installation at a time when several checks start together; from npm's cache when it
  # holds the package, so that a machine without a network runs them too.
  flock "$prefix" npm install --prefer-offline --silent --no-audit --no-fund --prefix "$prefix" node-insim@6 >&2
fi
NODE_PATH="$prefix/node_modules" exec "$@"
