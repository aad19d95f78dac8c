#!/usr/bin/env bash
# Runs a command with playwright-core on NODE_PATH, installing the pinned version into
# NODE_PREFIX first when it is not there yet. It drives Debian's Chromium (/usr/bin/chromium);
# no browser is downloaded.
#   usage: with_playwright.sh NODE_PREFIX COMMAND [ARGUMENT...]
set -euo pipefail
version=1.66.0
prefix=$1
shift
command -v node >/dev/null || { echo "node is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
if [ "$(sed -n 's/^ *"version": "\(.*\)",$/\1/p' \
  "$prefix/node_modules/playwright-core/package.json" 2>/dev/null)" != "$version" ]; then
  mkdir -p "$prefix"
  # One installation at a time when several tests start together.
  # From npm's cache when it holds that version, so that a machine without a network runs it too.
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 flock "$prefix" npm install --prefer-offline --silent \
    --no-audit --no-fund --prefix "$prefix" "playwright-core@$version" >&2
fi
NODE_PATH="$prefix/node_modules" exec "$@"
