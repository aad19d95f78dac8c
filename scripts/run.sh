#!/usr/bin/env bash
# Builds Tachlyn and runs the dashboard against the simulator stand-in (LFS.exe).
#
# With a display, tachlyn starts there and the user takes over. Without one (a server, CI), both
# run on a virtual display with a window manager: the script answers the first-start question,
# opens the connection from the right-click menu as a user would, saves screenshots of the live
# dashboard, and quits the dashboard from its menu (which also closes the stand-in).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/default

say() { echo "run.sh: $*"; }

say "checking the packages it needs, installing what is missing"
scripts/install-deps.sh
say "configuring the build"
cmake --preset default >/dev/null
# Only the two programs it runs: the tests and benchmarks are scripts/test.sh's business.
say "building tachlyn and the stand-in LFS.exe"
NINJA_STATUS="run.sh: building %f of %t: " cmake --build --preset default --target tachlyn standin

# The programs, wherever their folders put them.
find_program() { find "$build" -type f -name "$1" -perm -u+x -print -quit; }
tachlyn=$(find_program tachlyn)
standin=$(find_program LFS.exe)
if [ -z "$tachlyn" ] || [ -z "$standin" ]; then
  echo "run.sh: tachlyn or LFS.exe was not built" >&2
  exit 1
fi

# A first Tachlyn.ini beside tachlyn points it at the stand-in, started with the dashboard.
ini=$(dirname "$tachlyn")/Tachlyn.ini
if [ ! -e "$ini" ]; then
  printf '[LFS]\nComplete path to lfs.exe=%s\nLoad LFS at start=1\n' "$standin" >"$ini"
  echo "Wrote $ini (lfs.exe: the stand-in $standin)"
fi

if [ -n "${DISPLAY:-}" ]; then
  say "starting $tachlyn"
  exec "$tachlyn"
fi

# --- No display: a virtual one, driven by xdotool. -------------------------------------------
shots=$build/screenshots
log=$build/run.log
mkdir -p "$shots"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=("$xvfb")
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids=("$!" "${pids[@]}")
sleep 1

say "starting $tachlyn"
"$tachlyn" >"$log" 2>&1 &
dashboard=$!
pids=("$dashboard" "${pids[@]}")
echo "tachlyn runs on the virtual display $DISPLAY (log: $log)"

# The window of a process once it is shown (the first-start question, then the dashboard).
window_of() {
  timeout 15 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1 || true
}

# Without a language in Tachlyn.ini, the first-start question comes first: Yes (English).
if ! grep -qi '^Language=[12]' "$ini"; then
  question=$(window_of "$dashboard")
  if [ -n "$question" ]; then
    xdotool windowactivate --sync "$question" key Return 2>/dev/null ||
      xdotool key Return
    echo "Answered the first-start question with Yes (English)"
  fi
fi

sleep 2
strip=$(window_of "$dashboard")
if [ -z "$strip" ]; then
  echo "run.sh: the dashboard window did not appear; see $log" >&2
  exit 1
fi
simulator=$(timeout 10 xdotool search --sync --name '^Live for Speed$' 2>/dev/null | head -1 || true)
if [ -n "$simulator" ]; then
  echo "The stand-in's window \"Live for Speed\" is up"
  standin_pid=$(xdotool getwindowpid "$simulator" 2>/dev/null || true)
  [ -z "$standin_pid" ] || pids=("$standin_pid" "${pids[@]}")
fi

# Right-click the strip and choose its first entry, "Start connection to LFS".
popup_choose() {
  xdotool mousemove --window "$strip" 400 60 click 3
  sleep 0.7
  xdotool key "$1" Return
}
popup_choose Down
echo "Chose \"Start connection to LFS\" from the popup menu"

for seconds in 5 15; do
  sleep $((seconds == 5 ? 5 : 10))
  import -window root "$shots/screen-${seconds}s.png"
  import -window "$strip" "$shots/dashboard-${seconds}s.png"
  echo "Screenshots after ${seconds} s: $shots/screen-${seconds}s.png, $shots/dashboard-${seconds}s.png"
done

# The stand-in logs the packets it gets: none means that another program holds its port.
if ! grep -q '^insim ISI' "$log"; then
  echo "run.sh: the stand-in got no connection (is UDP port 61000 or 61001 in use?); see $log" >&2
fi

# Quit from the menu's last entry; the dashboard closes the stand-in and saves its settings.
popup_choose Up
for _ in $(seq 100); do kill -0 "$dashboard" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$dashboard" 2>/dev/null; then
  echo "run.sh: tachlyn did not quit from its menu; see $log" >&2
  exit 1
fi
echo "Quit from the popup menu; settings saved in $ini"
