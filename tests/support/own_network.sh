#!/usr/bin/env bash
# Runs a test in a network namespace of its own with only its loopback interface, up: the tests
# that bind the fixed ports (61000, 61001, 61080) then run side by side. With --own-display a
# test that would run on the caller's X display gets an X server of its own instead
# (tests/support/xvfb.sh), so that windows and popup menus of tests side by side do not meet.
# Needs root; tests/CMakeLists.txt uses it only when it can make a namespace, else such tests
# take turns.
#   usage: own_network.sh [--own-display] COMMAND [ARGUMENT...]
set -euo pipefail

if [ "${TACHLYN_IN_OWN_NETWORK:-}" != 1 ]; then
  TACHLYN_IN_OWN_NETWORK=1 exec unshare -n bash "$0" "$@"
fi
unset TACHLYN_IN_OWN_NETWORK
ip link set lo up

if [ "${1:-}" = --own-display ]; then
  shift
  if [ -n "${DISPLAY:-}" ]; then
    # shellcheck source=xvfb.sh
    source "$(dirname "$0")/xvfb.sh"
    start_xvfb -screen 0 1280x1024x24
    trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true' EXIT
    trap 'exit 1' INT TERM
    status=0
    "$@" || status=$?
    exit "$status"
  fi
fi
exec "$@"
