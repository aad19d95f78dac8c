#!/usr/bin/env bash
# Runs each fuzz target for a bounded time (default 60 seconds each) on the sanitizer build, as
# many side by side as the machine has cores. A crash, a sanitizer report, a leak or a time-out
# ends the run with a non-zero status.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# One target in the folder `work`: the inputs it finds in work/corpus, what fails in work/, its
# output in work/log and its exit status in work/status.
fuzz_target() {
  local target=$1 work=$2
  local seeds=tests/fuzz/corpus/${target%_fuzz}s
  [ -d "$seeds" ] || seeds=tests/fuzz/corpus/${target%_fuzz}
  mkdir "$work/corpus"
  local status=0
  "build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" "$seeds" >"$work/log" 2>&1 || status=$?
  echo "$status" >"$work/status"
}

targets=(datagram_fuzz recording_fuzz request_fuzz settings_fuzz)
declare -A works
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n
    running=$((running - 1))
  fi
  works[$target]=$(mktemp -d)
  echo "== $target for ${seconds}s"
  fuzz_target "$target" "${works[$target]}" &
  running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
  work=${works[$target]}
  echo "== $target"
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|ERROR|SUMMARY|failed:" \
    "$work/log" || true
  shopt -s nullglob
  failing=("$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*)
  shopt -u nullglob
  status=$(cat "$work/status")
  if [ "$status" -ne 0 ] || [ ${#failing[@]} -gt 0 ]; then
    tail -n 60 "$work/log"
    echo "$target found a failing input (exit $status): ${failing[*]}"
    failed=1
  else
    rm -rf "$work"
  fi
done
exit "$failed"
