#!/usr/bin/env bash
# Takes docs/windows-live.png: tachlyn.exe and the Windows stand-in LFS.exe under Wine on a
# virtual X display, connected, in mid-drive and mid-race with the light key relayed (the race
# scenario of tests/e2e/win32/wine_scenarios.sh, which also checks what the picture shows).
#
# BUILD names a MinGW build folder (default: build/mingw, configured here from the mingw preset).
# The scenario uses the UDP ports 61000 and 61001.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/mingw}

[ -f "$build/CMakeCache.txt" ] || cmake --preset mingw -B "$build" -DTACHLYN_TESTS=ON
cmake --build "$build" --target tachlyn standin window_probe
mkdir -p docs
E2E_SCREENSHOT=$PWD/docs/windows-live.png bash tests/e2e/win32/wine_scenarios.sh \
  "$build/app/win32/tachlyn.exe" "$build/sim/win32/LFS.exe" \
  "$build/tests/e2e/win32/window_probe.exe" "$PWD/$build/wine-e2e" race
echo "Wrote docs/windows-live.png"
