#!/usr/bin/env bash
# Measures the live program under a virtual X server, all in one run:
# - CPU share of one core and peak resident memory of `tachlyn`, idle, then fed gauge records at a
#   steady rate by the simulator stand-in's scripted drive, then by a replay in which every field
#   changes with every record (the worst case for the window: every number and lamp on it changes
#   all the time);
# - the same two feeds for `tachlyn_plain_strip`, the strip as plain Qt widgets that set every
#   value on every record, and tachlyn's CPU share as a ratio of it;
# - from a gauge record's arrival at the socket to the end of the paint that shows it (median,
#   99th percentile, maximum), with both feeds, from a second `tachlyn` started with
#   TACHLYN_PAINT_TIMES (its CPU share is not measured);
# - start-up: from launching `tachlyn` (settings complete, simulator not started) to the end of its
#   first paint, the median of STARTUP_RUNS launches;
# - the second screen (switched on throughout): CPU share with every field changing while one
#   client reads its event stream as a page on another device would (bench/second_screen_stream.js,
#   no browser on this machine), then while one page is open in headless Chromium here, each
#   against none above; and from the sending of a gauge record to the page's event handler
#   (bench/second_screen_page.js).
# With SCALE_PERCENT (100, 125, 150 or 200) the strip is drawn at that size (Tachlyn.ini's
# [Display] Size) on a virtual screen as many times 1280 x 1024 as large; the plain Qt strip
# stays at its design size.
#   scripts/measure-live.sh [SECONDS] [RECORDS_PER_SECOND] [BUILD_DIR] [STARTUP_RUNS]
#                           [SCALE_PERCENT]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
rate=${2:-100}
build=${3:-build/default}
startup_runs=${4:-10}
scale_percent=${5:-100}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The program reads its settings beside itself: a simulator that exists but is not started, the
# language chosen, the second screen on.
cp "$build/app/qt/tachlyn" "$work/"
touch "$work/LFS.exe"
page_port=61080
token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
printf '[LFS]\r\nLoad LFS at start=0\r\nComplete path to lfs.exe=%s\r\n[Language]\r\nLanguage=1\r\n' \
  "$work/LFS.exe" >"$work/Tachlyn.ini"
printf '[Second screen]\r\nOn=1\r\nPort=%s\r\nAddress=127.0.0.1\r\nToken=%s\r\n' "$page_port" \
  "$token" >>"$work/Tachlyn.ini"
printf '[Display]\r\nSize=%s\r\n' "$scale_percent" >>"$work/Tachlyn.ini"

# A virtual X server on a display number no other server holds (tests/support/xvfb.sh).
# shellcheck source=../tests/support/xvfb.sh
source tests/support/xvfb.sh
start_xvfb -screen 0 "$((1280 * scale_percent / 100))x$((1024 * scale_percent / 100))x24"
pids+=("$xvfb_pid")

# Starts tachlyn (with the environment given as arguments) and the connection from the first item
# of its popup menu; then it listens on 61001. Sets `tachlyn` to its process id.
start_connected_tachlyn() {
  env "$@" "$work/tachlyn" >>"$work/log" 2>&1 &
  tachlyn=$!
  pids+=("$tachlyn")
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$tachlyn" | head -1)
  xdotool mousemove --window "$window" 40 40 click 3
  sleep 1
  xdotool key Down Return
  sleep 2
  if ! ss -ulpn 'sport = :61001' | grep -q "pid=$tachlyn,"; then
    echo "tachlyn does not listen on 61001"; cat "$work/log"; exit 1
  fi
  if ! ss -tlpn "sport = :$page_port" | grep -q "pid=$tachlyn,"; then
    echo "tachlyn does not serve its second screen on $page_port; what listens there:"
    ss -tlpn "sport = :$page_port"
    cat "$work/log"
    exit 1
  fi
}

# Ends a process started here and waits until it is gone, so that its port is free again.
stop() {
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Time on a CPU, in nanoseconds, of the threads of process $1 other than its first (the UI
# thread), and of all of them, as the scheduler counts it.
other_threads_ns() {
  local task total=0
  for task in "/proc/$1/task/"*; do
    [ "${task##*/}" = "$1" ] || total=$((total + $(cut -d' ' -f1 "$task/schedstat")))
  done
  echo "$total"
}
all_threads_ns() { echo $(($(other_threads_ns "$1") + $(cut -d' ' -f1 "/proc/$1/task/$1/schedstat"))); }

# CPU time of process $1 over the run of the command that follows, in nanoseconds: all threads,
# those other than the UI thread, and the time the command took ("ALL OTHERS ELAPSED").
ns_during() {
  local pid=$1 all_before others_before start
  shift
  all_before=$(all_threads_ns "$pid")
  others_before=$(other_threads_ns "$pid")
  start=$(date +%s%N)
  "$@"
  echo "$(($(all_threads_ns "$pid") - all_before)) $(($(other_threads_ns "$pid") - others_before))" \
    "$(($(date +%s%N) - start))"
}
# A share of one core in percent: $1 nanoseconds of CPU time in $2 nanoseconds.
share() { awk -v t="$1" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / s }'; }

# CPU share of one core of process $1 over the run of the command that follows, in percent; the
# share of its threads other than the UI thread is left in $work/others.
cpu_share_during() {
  local pid=$1 used
  shift
  read -r -a used <<<"$(ns_during "$pid" "$@")"
  share "${used[1]}" "${used[2]}" >"$work/others"
  share "${used[0]}" "${used[2]}"
}

# The two feeds, to 127.0.0.1:61001 at `rate` records per second for $1 seconds. The stand-in's
# own window is not needed here.
standin_drive() {
  QT_QPA_PLATFORM=offscreen "$build/sim/LFS.exe" --scenario drive --rate "$rate" \
    --duration "$1" >/dev/null
}
every_field_changing() { "$build/bench/tachlyn_replay" "$rate" "$1"; }
# The second screen's page in headless Chromium for $1 seconds (more arguments: see
# bench/second_screen_page.js).
second_screen_page() {
  bash tests/web/with_playwright.sh "$build/playwright" node bench/second_screen_page.js \
    "http://127.0.0.1:$page_port/?token=$token" "$@"
}
# The page's event stream read without a browser for $1 seconds (bench/second_screen_stream.js).
second_screen_stream() {
  node bench/second_screen_stream.js "http://127.0.0.1:$page_port/?token=$token" "$1"
}
page_connected() { ss -tn state established "( sport = :$page_port )" | grep -q 127.0.0.1; }
# Waits for the client $1 (a process id) to connect to the second screen; fails the run with what
# the client said ($2, a file) when it ends first or does not connect within a minute: a browser's
# first start on a busy machine can take a while.
wait_for_client() {
  for _ in $(seq 600); do
    page_connected && return
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  page_connected && return
  echo "the second screen's client did not connect; it said:"; cat "$2"
  echo "tachlyn said:"; cat "$work/log"
  exit 1
}

start_connected_tachlyn
idle=$(cpu_share_during "$tachlyn" sleep "$seconds")
drive=$(cpu_share_during "$tachlyn" standin_drive "$seconds")
worst=$(cpu_share_during "$tachlyn" every_field_changing "$seconds")
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$tachlyn/status")
# One stream read as a page on another device reads it, which ends by itself a little after its
# phases, then one page open in Chromium on this machine, which is ended after its phase.
# The stream's share: two phases of the same kind in a row can differ by half a per cent of a
# core, more than the stream costs, so three rounds of SECONDS/3 with none and SECONDS/3 with one
# take turns, and the sums are compared.
round=$((seconds / 3 > 0 ? seconds / 3 : 1))
none_ns=(0 0 0) one_ns=(0 0 0) stream_events=()
for _ in 1 2 3; do
  read -r -a used <<<"$(ns_during "$tachlyn" every_field_changing "$round")"
  for i in 0 1 2; do none_ns[i]=$((none_ns[i] + used[i])); done
  second_screen_stream $((round + 2)) >"$work/stream-out" 2>"$work/stream-log" &
  stream=$!
  wait_for_client "$stream" "$work/stream-log"
  read -r -a used <<<"$(ns_during "$tachlyn" every_field_changing "$round")"
  for i in 0 1 2; do one_ns[i]=$((one_ns[i] + used[i])); done
  wait "$stream" || { echo "the stream's reader failed:"; cat "$work/stream-log"; exit 1; }
  stream_events+=("$(cut -d' ' -f1 "$work/stream-out")")
done
worst_none=$(share "${none_ns[0]}" "${none_ns[2]}")
worst_stream=$(share "${one_ns[0]}" "${one_ns[2]}")
none_others=$(share "${none_ns[1]}" "${none_ns[2]}")
stream_others=$(share "${one_ns[1]}" "${one_ns[2]}")
second_screen_page $((seconds + 75)) >"$work/page-log" 2>&1 &
page=$!
wait_for_client "$page" "$work/page-log"
worst_page=$(cpu_share_during "$tachlyn" every_field_changing "$seconds")
page_others=$(cat "$work/others")
kill "$page" 2>/dev/null || true
wait "$page" || true
page_latency=$(second_screen_page "$seconds" latency 61001 "$rate")
kill -0 "$tachlyn" # still running
stop "$tachlyn"

"$build/bench/tachlyn_plain_strip" 61001 >>"$work/log" 2>&1 &
plain=$!
pids+=("$plain")
sleep 2
plain_drive=$(cpu_share_during "$plain" standin_drive "$seconds")
plain_worst=$(cpu_share_during "$plain" every_field_changing "$seconds")
kill -0 "$plain"
stop "$plain"

# Latency phases a little longer than the others, so that each has at least 100 x SECONDS records.
latency_seconds=$((seconds + seconds / 20))
times="$work/paint-times"
start_connected_tachlyn TACHLYN_PAINT_TIMES="$times"
latencies() { grep -c '^latency\|^unchanged' "$times" || true; }
before=$(latencies)
standin_drive "$latency_seconds"
sleep 0.2
after_drive=$(latencies)
every_field_changing "$latency_seconds"
sleep 0.2
after_worst=$(latencies)
stop "$tachlyn"
# Median, 99th percentile and maximum, in milliseconds, of the records FROM+1..TO that changed
# the strip; records that changed nothing are shown by no paint and only counted.
latency_figures() {
  local unchanged
  unchanged=$(grep '^latency\|^unchanged' "$times" | sed -n "$(($1 + 1)),$2p" | grep -c '^unchanged' || true)
  grep '^latency\|^unchanged' "$times" | sed -n "$(($1 + 1)),$2p" | grep '^latency' |
    awk '{print $2 / 1e6}' | sort -g |
    awk -v unchanged="$unchanged" '{ v[NR] = $1 } END {
      p99 = int(NR * 0.99); if (p99 < NR * 0.99) p99++
      printf "median %.2f ms, 99th percentile %.2f ms, maximum %.2f ms over %d records " \
        "(and %d that changed nothing on the strip)", v[int((NR + 1) / 2)], v[p99], v[NR], NR,
        unchanged }'
}

# Start-up: the launch time taken just before the program is started, the end of its first
# paint written by the program itself.
startup_ms=()
for run in $(seq "$startup_runs"); do
  stamps="$work/startup-$run"
  launched=$(date +%s%N)
  TACHLYN_PAINT_TIMES="$stamps" "$work/tachlyn" >>"$work/log" 2>&1 &
  started=$!
  pids+=("$started")
  for _ in $(seq 200); do
    grep -q '^first-paint' "$stamps" 2>/dev/null && break
    sleep 0.05
  done
  stop "$started"
  painted=$(awk '/^first-paint/ {print $2}' "$stamps")
  startup_ms+=("$(((painted - launched) / 1000000))")
done
startup_median=$(printf '%s\n' "${startup_ms[@]}" | sort -n |
  awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "n/a" }'; }
echo "the strip at ${scale_percent} %"
echo "tachlyn idle: ${idle} % of one core over ${seconds} s"
echo "tachlyn at ${rate} records/s of the stand-in's drive: ${drive} % of one core over ${seconds} s"
echo "tachlyn at ${rate} records/s, every field changing: ${worst} % of one core over ${seconds} s"
echo "tachlyn peak resident memory: $((peak_kb / 1024)) MB (${peak_kb} kB)"
echo "tachlyn at ${rate} records/s, every field changing, one second-screen stream read without" \
  "a browser, in turns of ${round} s with none: ${worst_stream} % of one core against" \
  "${worst_none} % with none, $(awk -v a="$worst_stream" -v b="$worst_none" \
  'BEGIN { printf "%+.2f", a - b }') %; threads other than the UI thread: ${stream_others} %" \
  "against ${none_others} % (events per turn: ${stream_events[*]})"
echo "tachlyn at ${rate} records/s, every field changing, one second-screen page open in Chromium" \
  "on this machine: ${worst_page} % of one core (none open: ${worst} %);" \
  "threads other than the UI thread: ${page_others} %"
echo "second screen at ${rate} records/s, ${page_latency}"
echo "plain Qt strip at ${rate} records/s of the stand-in's drive: ${plain_drive} % of one core;" \
  "tachlyn / plain = $(ratio "$drive" "$plain_drive")"
echo "plain Qt strip at ${rate} records/s, every field changing: ${plain_worst} % of one core;" \
  "tachlyn / plain = $(ratio "$worst" "$plain_worst")"
echo "datagram to pixel, the stand-in's drive: $(latency_figures "$before" "$after_drive")"
echo "datagram to pixel, every field changing: $(latency_figures "$after_drive" "$after_worst")"
echo "start-up to the first painted strip: median ${startup_median} ms of" \
  "${startup_runs} runs (${startup_ms[*]} ms)"
