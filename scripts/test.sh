#!/usr/bin/env bash
# Builds Tachlyn and runs every test: the default build (warnings as errors), then the tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows cross build
# (MinGW-w64) with its tests under Wine; then the benchmarks once each (that they run, no timing
# checked) and every fuzz target for a minute. The sources must be clang-formatted. Installs what
# is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# The Qt tests, the end-to-end tests and the Windows window's tests need a display: a virtual
# one when there is none.
on_display() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    "$@"
  fi
}

run_tests() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset: test"
  on_display ctest --preset "$preset" -j2
}

# The Windows build's tests run under Wine (build/mingw/wine-run), whose server is stopped after
# them whatever their outcome.
test_windows() {
  echo "== mingw: configure and build"
  cmake --preset mingw >/dev/null
  cmake --build --preset mingw
  echo "== mingw: test under Wine"
  local status=0
  on_display ctest --preset mingw -j2 || status=$?
  build/mingw/wine-run --stop
  return "$status"
}

check_format() {
  echo "== clang-format"
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

check_format
run_tests ci
run_tests asan
test_windows

echo "== benchmarks: one short run each"
scripts/bench.sh --smoke

echo "== fuzzing"
scripts/fuzz.sh 60
