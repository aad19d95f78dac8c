#!/usr/bin/env bash
# Runs each fuzz target for a bounded time (default 60 seconds each) on the sanitizer build.
# A crash, a sanitizer report, a leak or a time-out ends the run with a non-zero status.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

for target in datagram_fuzz recording_fuzz request_fuzz settings_fuzz; do
  seeds=tests/fuzz/corpus/${target%_fuzz}s
  [ -d "$seeds" ] || seeds=tests/fuzz/corpus/${target%_fuzz}
  work=$(mktemp -d)
  echo "== $target for ${seconds}s"
  status=0
  build/fuzz/tests/fuzz/$target -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/" "$work" "$seeds" >"$work/log" 2>&1 || status=$?
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|ERROR|SUMMARY|failed:" \
    "$work/log" || true
  if [ "$status" -ne 0 ] || ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* \
    >/dev/null 2>&1; then
    tail -n 60 "$work/log"
    echo "$target found a failing input (exit $status): $(ls "$work" | grep -E '^(crash|leak|timeout|oom)-' || true)"
    exit 1
  fi
  rm -rf "$work"
done
