#!/usr/bin/env bash
# Runs a command with the screensaver stand-in (screensaver_standin.py) serving the session bus;
# the stand-in's log is named in SCREENSAVER_LOG. Usage, on a private bus:
#   dbus-run-session -- bash with_screensaver_standin.sh COMMAND [ARGUMENT...]
set -euo pipefail

SCREENSAVER_LOG=$(mktemp "${TMPDIR:-/tmp}/screensaver-standin.XXXXXX")
export SCREENSAVER_LOG
# Debian's Python, which has python3-dbus and python3-gi, whatever python3 comes first on the path.
/usr/bin/python3 "$(dirname "$0")/screensaver_standin.py" "$SCREENSAVER_LOG" &
standin=$!
trap 'kill "$standin" 2>/dev/null || true; rm -f "$SCREENSAVER_LOG"' EXIT

for _ in $(seq 100); do
  grep -qx ready "$SCREENSAVER_LOG" && break
  kill -0 "$standin" 2>/dev/null || { echo "the screensaver stand-in did not start" >&2; exit 1; }
  sleep 0.1
done
grep -qx ready "$SCREENSAVER_LOG" || { echo "the screensaver stand-in is not ready" >&2; exit 1; }
"$@"
