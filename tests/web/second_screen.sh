#!/usr/bin/env bash
# The second screen end to end: the real tachlyn program, fed by the stand-in, serves its strip
# to Debian's headless Chromium (second_screen_check.js does the checks):
#   usage: second_screen.sh TACHLYN LFS_EXE NODE_PREFIX
# Tachlyn.ini switches the second screen on; the stand-in is held at one moment of its race (the
# race over, third gear with the shift light, headlights and an indicator on) and the connection
# is opened from the popup menu. With E2E_SCREENSHOTS=FOLDER the page is saved there in landscape
# (second-screen.png) and in a phone's portrait (second-screen-phone.png).
set -euo pipefail

TACHLYN=$(realpath "$1")
STANDIN=$(realpath "$2")
node_prefix=$3
here=$(dirname "$(realpath "$0")")
source "$here/../e2e/session.sh"

port=61080
token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')

# The check starts the dashboard again after killing it: the newest one is in this file.
echo_pid_file=$work/dashboard.pid
on_end() {
  local again
  again=$(cat "$echo_pid_file" 2>/dev/null || true)
  [ -z "$again" ] || stop_process "$again"
}

start_x openbox
prepare_folders "[LFS]" "Complete path to lfs.exe=$lfs_exe" "Load LFS at start=0" \
  "Insim port=61000" "Ends with Tachlyn=0" "[Lights]" "Hotkey=4" "Always on=1" \
  "[Language]" "Language=1" "[Second screen]" "On=1" "Port=$port" "Address=127.0.0.1" \
  "Token=$token"
start_standin() { (cd "$lfs_dir" && exec "$STANDIN" "/Insim=61000" "$@" >>"$log" 2>&1) & }
start_standin --at 75200
wait_until 30 "the stand-in's start" grep -q '^started pid ' "$log"
start_dashboard
echo "$dashboard_pid" >"$echo_pid_file"
wait_until 30 "the dashboard's strip" has_strip
strip=$(strip_window)
standings=265x89+16+8
standings_before=$(area_checksum "$strip" "$standings")
choose_from_popup "$strip" Down
wait_until 20 "standings on the strip" area_changed_from "$strip" "$standings" "$standings_before"

export E2E_WORK=$work E2E_LOG=$log E2E_PROGRAM=$program E2E_PID_FILE=$echo_pid_file
export E2E_STANDIN=$STANDIN E2E_LFS_DIR=$lfs_dir
bash "$here/with_playwright.sh" "$node_prefix" \
  node "$here/second_screen_check.js" "http://127.0.0.1:$port" "$token"
echo "PASS: second screen"
