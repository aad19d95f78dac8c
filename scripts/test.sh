#!/usr/bin/env bash
# Builds Tachlyn and runs every test: the default build (warnings as errors), then the tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows cross build
# (MinGW-w64) with its tests under Wine; then the benchmarks once each (that they run, no timing
# checked) and every fuzz target for a minute. The Debian package is built, installed and its
# installed programs run; so is the Windows installer, under Wine, and then uninstalled. The sources must be clang-formatted. Installs what is missing.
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

# The Debian package installed on this machine: its desktop entry and metainfo valid, and the
# installed dashboard showing live data from the installed stand-in.
check_package() {
  echo "== package: build, install, check"
  local deb sudo=""
  deb=$(scripts/package.sh | tail -1)
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --reinstall "./$deb"
  desktop-file-validate /usr/share/applications/org.tachlyn.Tachlyn.desktop
  appstreamcli validate --no-net /usr/share/metainfo/org.tachlyn.Tachlyn.metainfo.xml
  tachlyn --version
  bash tests/e2e/scenarios.sh /usr/bin/tachlyn /usr/bin/tachlyn-standin installed
}

check_format() {
  echo "== clang-format"
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

check_format
run_tests ci
check_package
run_tests asan
test_windows
echo "== Windows downloads: the zip and the installer"
setup=$(scripts/package-windows.sh | tail -1)
echo "== Windows installer: installed, run and uninstalled under Wine"
on_display bash tests/e2e/win32/wine_scenarios.sh "$setup" build/mingw/sim/win32/LFS.exe \
  build/mingw/tests/e2e/win32/window_probe.exe build/mingw/wine-e2e installed

echo "== benchmarks: one short run each"
scripts/bench.sh --smoke

echo "== fuzzing"
scripts/fuzz.sh 60
