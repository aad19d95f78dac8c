#!/usr/bin/env bash
# Runs the benchmarks: the core's datagram path, the listener and core over loopback UDP against
# a bare socket, and the live program under a virtual X server (60 s idle, then 60 s each of the
# stand-in's drive and of the worst case at 100 records/s, the same for the plain Qt strip, the
# time from datagram to pixel and the start-up time; scripts/measure-live.sh).
#   scripts/bench.sh [PRESET]           full run on a release build (build/PRESET, by default
#                                       build/default); figures to stdout
#   scripts/bench.sh --smoke [PRESET]   one short run of each, timing unchecked (by default on
#                                       the CI build, build/ci, which scripts/test.sh has made)
# The programs measured are built first: nothing to do when the build is up to date.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--smoke" ]; then
  preset=${2:-ci}
  bench_args=(--benchmark_min_time=0.01)
  live_seconds=2
  startup_runs=2
else
  preset=${1:-default}
  bench_args=()
  live_seconds=60
  startup_runs=10
  scripts/install-deps.sh
fi
build=build/$preset
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target tachlyn_bench tachlyn_loopback_bench tachlyn_replay \
  tachlyn_plain_strip tachlyn standin
if [ "${1:-}" != "--smoke" ]; then
  echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
fi

"$build/bench/tachlyn_bench" "${bench_args[@]}"
"$build/bench/tachlyn_loopback_bench" "${bench_args[@]}"
# The live measurement binds the simulator's fixed ports and the second screen's: as root it runs
# in a network namespace of its own, so that nothing else on the machine holds them or sends to
# them. The browser's driver is installed first, while there is a network.
bash tests/web/with_playwright.sh "$build/playwright" true
live=(scripts/measure-live.sh "$live_seconds" 100 "$build" "$startup_runs")
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
  unshare -n bash -c 'ip link set lo up && exec "$@"' measure-live "${live[@]}"
else
  "${live[@]}"
fi
