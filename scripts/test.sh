#!/usr/bin/env bash
# Builds Tachlyn and runs every test: the shell scripts checked with shellcheck and the sources
# with clang-format; the CI build (warnings as errors) and its tests; the Debian package built,
# installed and its installed programs run; the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer; the Windows cross build (MinGW-w64), the sources of both builds
# checked with clang-tidy, and the Windows tests under Wine; the Linux program with the Windows
# stand-in under Wine as its simulator; the Windows zip and installer made, and the installer run
# under Wine, its program used and uninstalled; then the benchmarks once each on the CI build
# (that they run, no timing checked) and every fuzz target for a minute.
# Installs what is missing. Prints the time of each stage as it ends ("== STAGE: N s") and all of
# them at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every build through the compiler cache in ccache's own folder, outside the clone: paths below
# the clone count relative to it, so that a fresh clone in another folder finds what an earlier
# one compiled.
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
jobs=$(nproc)

stage_times=()
current_stage=""
# Runs a stage: its name, then the command.
stage() {
  current_stage=$1
  shift
  local start=$SECONDS
  echo "== $current_stage"
  "$@"
  stage_times+=("$(printf '%6d s  %s' $((SECONDS - start)) "$current_stage")")
  echo "== $current_stage: $((SECONDS - start)) s"
  current_stage=""
}
print_stage_times() {
  local status=$?
  echo "== stage times"
  [ ${#stage_times[@]} -eq 0 ] || printf '%s\n' "${stage_times[@]}"
  [ -z "$current_stage" ] || echo "  failed  $current_stage"
  printf '%6d s  total\n' "$SECONDS"
  exit "$status"
}
trap print_stage_times EXIT

# The Qt tests, the Windows window's tests and those end-to-end tests that use the caller's
# display need one: a virtual one when there is none.
on_display() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    "$@"
  fi
}

configure_and_build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

# Under Wine the Windows tests bind the fixed ports, and Wine's own servers do not take part in
# the Linux tests' namespaces: where a network namespace can be made (as root), the Windows tests
# and the installer's run take one of their own, Wine's servers started in it, so that nothing
# else on the machine (another run of this script, say) holds those ports. The same test as
# tests/CMakeLists.txt makes for the Linux tests.
own_network=()
if unshare -n ip link set lo up 2>/dev/null; then
  own_network=(tests/support/own_network.sh)
fi

# The Windows build's tests run under Wine (build/mingw/wine-run), whose server is stopped after
# them whatever their outcome.
test_windows() {
  local status=0
  on_display "${own_network[@]}" ctest --preset mingw -j "$jobs" || status=$?
  build/mingw/wine-run --stop
  return "$status"
}

# The Debian package installed on this machine: its desktop entry and metainfo valid, and the
# installed dashboard showing live data from the installed stand-in. Two runs on one machine
# install and try it one after the other, never one over the other's check.
check_package() {
  local deb sudo=""
  deb=$(scripts/package.sh | tail -1)
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  (
    flock 9
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --reinstall "./$deb"
    desktop-file-validate /usr/share/applications/org.tachlyn.Tachlyn.desktop
    appstreamcli validate --no-net /usr/share/metainfo/org.tachlyn.Tachlyn.metainfo.xml
    tachlyn --version
    bash tests/e2e/scenarios.sh /usr/bin/tachlyn /usr/bin/tachlyn-standin installed
  ) 9>"${TMPDIR:-/tmp}/tachlyn-package.lock"
}

# The zip and the installer made, then the installer run, the program used and uninstalled.
check_windows_package() {
  local setup
  setup=$(scripts/package-windows.sh | tail -1)
  on_display "${own_network[@]}" bash tests/e2e/win32/wine_scenarios.sh "$setup" \
    build/mingw/sim/win32/LFS.exe \
    build/mingw/tests/e2e/win32/window_probe.exe build/mingw/wine-e2e installed
}

# The Linux program as Linux users run it with the simulator: the Windows stand-in under Wine,
# started through wine, its window coming late (tests/e2e/scenarios.sh, scenario wine).
check_linux_with_wine() {
  on_display "${own_network[@]}" bash tests/e2e/scenarios.sh build/ci/app/qt/tachlyn \
    build/ci/sim/LFS.exe wine build/mingw/sim/win32/LFS.exe "$PWD/build/mingw/wine-e2e"
}

# Every shell script of the repository: the files named *.sh (some are only sourced) and every
# other file that starts with a shell's #!.
check_shell() {
  {
    git ls-files '*.sh'
    git ls-files -z | xargs -0 awk 'FNR == 1 && /^#!.*[/ ](ba|da)?sh( |$)/ { print FILENAME }
      { nextfile }'
  } | sort -u | xargs shellcheck -x
}

check_format() {
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

stage "install what is missing" scripts/install-deps.sh
stage shellcheck check_shell
stage clang-format check_format
stage "ci: configure and build" configure_and_build ci
stage "ci: test" on_display ctest --preset ci -j "$jobs"
stage "package: build, install, check" check_package
stage "asan: configure and build" configure_and_build asan
stage "asan: test" on_display ctest --preset asan -j "$jobs"
stage "mingw: configure and build" configure_and_build mingw
stage clang-tidy scripts/clang_tidy.py build/ci build/mingw
stage "mingw: test under Wine" test_windows
stage "Linux program with the Windows stand-in under Wine" check_linux_with_wine
stage "Windows downloads and installer under Wine" check_windows_package
stage "benchmarks: one short run each" scripts/bench.sh --smoke ci
stage "fuzzing" scripts/fuzz.sh 60
