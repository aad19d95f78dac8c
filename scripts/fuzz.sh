#!/usr/bin/env bash
# Runs each fuzz target for a bounded time (default 60 seconds each) on the sanitizer build.
# A crash, a sanitizer report or a leak ends the run with a non-zero status.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

for target in datagram_fuzz settings_fuzz; do
  corpus_seed=tests/fuzz/corpus/${target%_fuzz}s
  [ -d "$corpus_seed" ] || corpus_seed=tests/fuzz/corpus/${target%_fuzz}
  work=$(mktemp -d)
  echo "== $target for ${seconds}s"
  build/fuzz/tests/fuzz/$target -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/" "$work" "$corpus_seed" 2>&1 | grep -E "stat::number_of_executed_units|ERROR|SUMMARY|Done" || true
  if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* >/dev/null 2>&1; then
    echo "$target found a failing input: $(ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* 2>/dev/null)"
    exit 1
  fi
  rm -rf "$work"
done
