#!/usr/bin/env bash
# Measures the Windows program under Wine beside a plain Win32 program, on a virtual X server:
# the CPU share of one core of `tachlyn.exe` idle, then fed gauge records at a steady rate by
# `tachlyn_replay` (the simulator stand-in's scripted drive, then every field changing with every
# record), and of `plain_probe.exe` (the strip repainted whole on every record) with the same two
# feeds, and the ratio tachlyn / probe of each; and how often tachlyn.exe painted with each feed
# (it writes a line for every paint where TACHLYN_PAINT_LOG says). A Windows program's share
# counts its own process,
# the Wine server and Wine's other processes of the prefix; the X server's share is shown apart.
# Wine passes GDI through the X server, so the absolute figures say nothing about Windows: only
# the ratio within one run means something.
#   scripts/measure-wine.sh [SECONDS] [RECORDS_PER_SECOND] [MINGW_BUILD] [LINUX_BUILD]
# MINGW_BUILD (default build/mingw) has tachlyn.exe and plain_probe.exe, LINUX_BUILD (default
# build/default) tachlyn_replay. The programs listen on 127.0.0.1:61001: run it where no other
# program uses that port, e.g. in a network namespace of its own:
#   unshare -n bash -c 'ip link set lo up; scripts/measure-wine.sh'
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
seconds=${1:-60}
rate=${2:-100}
mingw=${3:-build/mingw}
replay=${4:-build/default}/bench/tachlyn_replay

export WINEPREFIX=$PWD/$mingw/wine-bench
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=;winebus.sys,wineusb.sys=d"

work=$(mktemp -d)
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "measure-wine.sh: $*" >&2
  cat "$work/log" >&2 2>/dev/null || true
  exit 1
}

# Waits up to $1 seconds for the command that follows to succeed.
wait_until() {
  local limit=$1
  shift
  for _ in $(seq $((limit * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# One Wine server for the whole run, kept alive between the programs.
if [ ! -f "$WINEPREFIX/.tachlyn-bench-ready" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init </dev/null >/dev/null 2>&1 && wineserver -w && touch "$WINEPREFIX/.tachlyn-bench-ready"
fi
wineserver -p </dev/null >/dev/null 2>&1

# tachlyn.exe reads its settings beside itself: a simulator that exists but is not started, the
# language chosen.
cp "$mingw/app/win32/tachlyn.exe" "$mingw/bench/win32/plain_probe.exe" "$work/"
touch "$work/LFS.exe"
printf '[LFS]\r\nLoad LFS at start=0\r\nComplete path to lfs.exe=%s\r\n[Language]\r\nLanguage=1\r\n' \
  "$(winepath -w "$work/LFS.exe" 2>/dev/null)" >"$work/Tachlyn.ini"

# Whether a program listens on 61001 (the Wine server holds the socket, and a program only once
# it has read from it).
listening() { ss -ulnH 'sport = :61001' | grep -q .; }
# The Linux process id of the Windows program with this file name.
program() { pgrep -x "$1" | head -1; }

# The visible X window of the strip: 105 pixels high at the bottom of the screen.
strip_x_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xwininfo -id "$id" | awk '/Absolute upper-left Y/ { y = $NF } /Height:/ { h = $NF }
      END { exit !(y == 919 && h == 105) }' && echo "$id" && return
  done
  return 1
}

# Ends the Windows program $1, which listens on 61001, and waits until its port is free.
stop_listener() {
  kill -KILL "$1" 2>/dev/null || true
  wait_until 20 sh -c '! ss -ulpnH "sport = :61001" | grep -q .' || fail "61001 stays taken"
}

# Process ids of the Wine server and Wine's processes of this prefix (not this script's, which
# have the prefix in their environment too).
wine_pids() {
  local proc
  for proc in /proc/[0-9]*; do
    [[ $(readlink "$proc/exe" 2>/dev/null) == */wine* ]] || continue
    tr '\0' '\n' <"$proc/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      basename "$proc"
  done
  return 0
}
# Clock ticks of user and system time of the processes given, those that still run.
ticks_of() {
  local pid
  for pid in "$@"; do sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null || true; done |
    awk '{ t += $12 + $13 } END { print t + 0 }'
}
xserver=$(pgrep -f "^Xvfb $DISPLAY " | head -1 || true)

ticks_per_second=$(getconf CLK_TCK)
share() { awk -v t="$1" -v hz="$ticks_per_second" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }
# CPU shares of one core over the run of the command that follows, of the program $1, of it with
# the Wine server and Wine's other processes of the prefix, and of the X server: "PROGRAM WINE X".
shares_during() {
  local program=$1 others before_program before_all before_x start end
  shift
  mapfile -t others < <(wine_pids | grep -vx "$program" || true)
  before_program=$(ticks_of "$program")
  before_all=$(ticks_of "${others[@]}")
  before_x=$(ticks_of "$xserver")
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  local took program_ticks other_ticks x_ticks
  took=$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')
  program_ticks=$(($(ticks_of "$program") - before_program))
  other_ticks=$(($(ticks_of "${others[@]}") - before_all))
  x_ticks=$(($(ticks_of "$xserver") - before_x))
  echo "$(share "$program_ticks" "$took") $(share $((program_ticks + other_ticks)) "$took")" \
    "$(share "$x_ticks" "$took")"
}

drive() { "$replay" "$rate" "$seconds" 61001 drive; }
every_field() { "$replay" "$rate" "$seconds" 61001 every-field; }

# Paints a second of tachlyn.exe over the run of the command that follows, written to the file
# $1: the program writes a line for every paint to $work/paints (TACHLYN_PAINT_LOG).
paints_during() {
  local written=$1 before after start end
  shift
  before=$(wc -l <"$work/paints")
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  after=$(wc -l <"$work/paints")
  awk -v n=$((after - before)) -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", n / (e - s) }' \
    >"$written"
}

touch "$work/paints"
paint_log=$(winepath -w "$work/paints" 2>/dev/null)
(cd "$work" && TACHLYN_PAINT_LOG=$paint_log exec wine "$work/tachlyn.exe" </dev/null \
  >>"$work/log" 2>&1) &
disown
wait_until 60 strip_x_window >/dev/null || fail "no strip of tachlyn.exe"
strip=$(strip_x_window)
# The first item of the popup menu starts the connection: tachlyn.exe then listens on 61001.
xdotool mousemove --sync --window "$strip" 640 60 click 3
sleep 2
xdotool key Down Return
wait_until 20 listening || fail "tachlyn.exe does not listen on 61001"
tachlyn=$(program tachlyn.exe)
sleep 2
read -r idle idle_all idle_x < <(shares_during "$tachlyn" sleep "$seconds")
read -r t_drive t_drive_all t_drive_x < <(
  shares_during "$tachlyn" paints_during "$work/paint-rate" drive
)
paints_drive=$(cat "$work/paint-rate")
read -r t_every t_every_all t_every_x < <(
  shares_during "$tachlyn" paints_during "$work/paint-rate" every_field
)
paints_every=$(cat "$work/paint-rate")
kill -0 "$tachlyn" || fail "tachlyn.exe ended"
stop_listener "$tachlyn"

(cd "$work" && exec wine "$work/plain_probe.exe" </dev/null >>"$work/log" 2>&1) &
disown
wait_until 60 listening || fail "plain_probe.exe does not listen on 61001"
probe=$(program plain_probe.exe)
sleep 2
read -r p_drive p_drive_all p_drive_x < <(shares_during "$probe" drive)
read -r p_every p_every_all p_every_x < <(shares_during "$probe" every_field)
kill -0 "$probe" || fail "plain_probe.exe ended"
stop_listener "$probe"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "n/a" }'; }
line() { echo "$1: $2 % of one core (the program alone $3 %; the X server $4 %)"; }
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Shares of one core over ${seconds} s each, at ${rate} records/s; Windows program + Wine:"
line "tachlyn.exe idle" "$idle_all" "$idle" "$idle_x"
line "tachlyn.exe, the stand-in's drive" "$t_drive_all" "$t_drive" "$t_drive_x"
line "tachlyn.exe, every field changing" "$t_every_all" "$t_every" "$t_every_x"
line "plain_probe.exe, the stand-in's drive" "$p_drive_all" "$p_drive" "$p_drive_x"
line "plain_probe.exe, every field changing" "$p_every_all" "$p_every" "$p_every_x"
echo "tachlyn / probe, the stand-in's drive: $(ratio "$t_drive_all" "$p_drive_all")" \
  "(programs alone $(ratio "$t_drive" "$p_drive"))"
echo "tachlyn / probe, every field changing: $(ratio "$t_every_all" "$p_every_all")" \
  "(programs alone $(ratio "$t_every" "$p_every"))"
echo "paints of tachlyn.exe a second: the stand-in's drive $paints_drive, every field changing" \
  "$paints_every"
