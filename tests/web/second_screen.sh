#!/usr/bin/env bash
# The second screen end to end: the real tachlyn program, fed by the stand-in, serves its strip
# to Debian's headless Chromium beside its window (second_screen_check.js is the browser's side
# and says what is checked):
#   usage: second_screen.sh TACHLYN LFS_EXE NODE_PREFIX
# Tachlyn.ini switches the second screen on; the stand-in is held at one moment of its race (the
# race over, third gear with the shift light, headlights and an indicator on) and the connection
# is opened from the popup menu. Then the stand-in ends, the program is killed, and both are
# started again with the stand-in's session running. With E2E_SCREENSHOTS=FOLDER the page is saved
# there (second-screen.png as wide as the strip, second-screen-computer.png, -tablet.png,
# -phone-sideways.png and -phone.png).
set -euo pipefail

TACHLYN=$(realpath "$1")
STANDIN=$(realpath "$2")
node_prefix=$3
here=$(dirname "$(realpath "$0")")
# shellcheck source=../e2e/session.sh
source "$here/../e2e/session.sh"
# shellcheck source=second_screen_turns.sh
source "$here/second_screen_turns.sh"

port=61080
token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# A runtime folder of the test's own: the one-copy lock of another dashboard on a display of the
# same number elsewhere on the machine is not this one's.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

standins_started() { [ "$(grep -c '^started pid ' "$log")" -ge "$1" ]; }
start_standin() {
  local before
  before=$(grep -sc '^started pid ' "$log" || true)
  (cd "$lfs_dir" && exec "$STANDIN" "/Insim=61000" "$@" >>"$log" 2>&1) &
  pids+=("$!")
  wait_until 30 "the stand-in's start" standins_started $((before + 1))
}

# The strip of the dashboard, its connection opened from the popup menu; the check is told the
# strip's window.
start_connected() {
  start_dashboard
  wait_until 30 "the dashboard's strip" has_strip
  strip=$(strip_window)
  local standings=265x89+16+8 standings_before
  standings_before=$(area_checksum "$strip" "$standings")
  choose_from_popup "$strip" Down
  wait_until 20 "standings on the strip" area_changed_from "$strip" "$standings" "$standings_before"
  echo "$strip" >"$work/strip-window"
}

end_standin() { kill "$(standin_pid)"; }
kill_dashboard() { kill -KILL "$dashboard_pid"; }
start_again() {
  start_standin
  start_connected
}

start_x openbox
prepare_folders "[LFS]" "Complete path to lfs.exe=$lfs_exe" "Load LFS at start=0" \
  "Insim port=61000" "Ends with Tachlyn=0" "[Lights]" "Hotkey=4" "Always on=1" \
  "[Language]" "Language=1" "[Second screen]" "On=1" "Port=$port" "Address=127.0.0.1" \
  "Token=$token"
start_standin --at 75200
start_connected
second_screen_turns "$node_prefix" "http://127.0.0.1:$port" "$token"
echo "PASS: second screen"
