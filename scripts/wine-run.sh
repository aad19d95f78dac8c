#!/usr/bin/env bash
# Runs a Windows program of the MinGW build under Wine. The build uses it as
# CMAKE_CROSSCOMPILING_EMULATOR, so ctest and GoogleTest's test discovery start the tests through
# it.
#
#   wine-run.sh --prefix DIR PROGRAM [ARGUMENT...]   runs PROGRAM, passing its exit status through
#   wine-run.sh --prefix DIR --stop                  stops the Wine server of the prefix
#
# The Wine prefix is TACHLYN_WINEPREFIX when set, else DIR (the build passes a folder of its own).
set -uo pipefail

if [ "${1:-}" != --prefix ] || [ $# -lt 3 ]; then
  echo "usage: $0 --prefix DIR (PROGRAM [ARGUMENT...] | --stop)" >&2
  exit 2
fi
WINEPREFIX=$(realpath -m "${TACHLYN_WINEPREFIX:-$2}")
export WINEPREFIX
shift 2
export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers, and no USB and HID drivers polling in the background.
export WINEDLLOVERRIDES="mscoree,mshtml=;winebus.sys,wineusb.sys=d"

if [ "$1" = --stop ]; then
  wineserver -k 2>/dev/null
  exit 0
fi

# Wine's services outlive the program and inherit its standard streams: they would hold ctest's
# output pipe open. None of them gets the caller's streams or the lock's descriptor (flock -o).
# The first run creates the prefix while concurrent runs wait. Wine's desktop lives as long as
# the server and draws on the X display it started with (none, for the test discovery during the
# build): a run on another display stops the server first. One server then stays alive for a
# minute after the last program, so that each test does not pay for starting Wine again.
mkdir -p "$(dirname "$WINEPREFIX")"
# shellcheck disable=SC2016 # the inner shell expands the variables of its environment
flock -o "$WINEPREFIX.lock" sh -c '
  ready=$WINEPREFIX/.tachlyn-ready shown_on=$WINEPREFIX/.tachlyn-display
  if [ ! -f "$ready" ]; then
    wineboot --init && wineserver -w && touch "$ready" || exit 1
  fi
  if [ "$(cat "$shown_on" 2>/dev/null)" != "${DISPLAY:-}" ]; then
    wineserver -k
    wineserver -w
    echo "${DISPLAY:-}" >"$shown_on"
  fi
  wineserver -p 60
  exit 0' </dev/null >/dev/null 2>&1 || {
  echo "wine-run.sh: could not create the Wine prefix $WINEPREFIX" >&2
  exit 1
}

output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
# Runs the program; its status, with its output in the two files.
run() {
  wine "$@" </dev/null >"$output" 2>"$errors"
}
started=$(date +%s%N)
run "$@"
status=$?
# On a machine loaded by several builds, Wine now and then fails to start a program: it ends at
# once, with an error status, before the program wrote a byte. A program that ran says something
# (every test program does, first thing in main), so only that case is tried once more, and said.
if [ "$status" -ne 0 ] && [ ! -s "$output" ] && [ ! -s "$errors" ] &&
  [ $(($(date +%s%N) - started)) -lt 2000000000 ]; then
  echo "wine-run.sh: Wine ended with status $status at once, before $1 wrote anything;" \
    "starting it once more" >&2
  run "$@"
  status=$?
fi
cat "$output"
cat "$errors" >&2
exit $status
