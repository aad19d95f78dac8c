#!/usr/bin/env bash
# Measures the live program under a virtual X server: CPU share of one core and peak resident
# memory of `tachlyn`, idle, then fed gauge records at a steady rate by the simulator stand-in's
# scripted drive, then by a replay in which every field changes with every record (the worst
# case for the window: every number and lamp on it changes all the time).
#   scripts/measure-live.sh [SECONDS] [RECORDS_PER_SECOND] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
rate=${2:-100}
build=${3:-build/default}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The program reads its settings beside itself: a simulator that exists but is not started, the
# language chosen.
cp "$build/app/qt/tachlyn" "$work/"
touch "$work/LFS.exe"
printf '[LFS]\r\nLoad LFS at start=0\r\nComplete path to lfs.exe=%s\r\n[Language]\r\nLanguage=1\r\n' \
  "$work/LFS.exe" >"$work/Tachlyn.ini"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display "$work/tachlyn" >"$work/log" 2>&1 &
tachlyn=$!
pids+=("$tachlyn")

# The connection starts from the first item of the popup menu; then the program listens.
window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$tachlyn" | head -1)
DISPLAY=$display xdotool mousemove --window "$window" 40 40 click 3
sleep 1
DISPLAY=$display xdotool key Down Return
sleep 2
if ! ss -ulpn 'sport = :61001' | grep -q "pid=$tachlyn,"; then
  echo "tachlyn does not listen on 61001"; cat "$work/log"; exit 1
fi

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$tachlyn/stat"; }
# CPU share of one core over the given command's run, in percent.
cpu_share_during() {
  local before after start end
  before=$(cpu_ticks)
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  after=$(cpu_ticks)
  awk -v t="$((after - before))" -v hz="$ticks_per_second" -v s="$start" -v e="$end" \
    'BEGIN { printf "%.2f", 100 * t / hz / (e - s) }'
}

idle=$(cpu_share_during sleep "$seconds")
# The stand-in's own window is not needed here.
standin_drive() {
  QT_QPA_PLATFORM=offscreen "$build/sim/LFS.exe" --scenario drive --rate "$rate" \
    --duration "$seconds" >/dev/null
}
drive=$(cpu_share_during standin_drive)
worst=$(cpu_share_during "$build/bench/tachlyn_replay" "$rate" "$seconds")
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$tachlyn/status")
kill -0 "$tachlyn" # still running

echo "tachlyn idle: ${idle} % of one core over ${seconds} s"
echo "tachlyn at ${rate} records/s of the stand-in's drive: ${drive} % of one core over ${seconds} s"
echo "tachlyn at ${rate} records/s, every field changing: ${worst} % of one core over ${seconds} s"
echo "tachlyn peak resident memory: $((peak_kb / 1024)) MB (${peak_kb} kB)"
