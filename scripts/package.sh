#!/usr/bin/env bash
# Builds the Debian package of Tachlyn from the ci build (warnings are errors): the programs,
# the icons, then `cpack -G DEB`. Prints the package's path, build/ci/package/tachlyn_*.deb.
# Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh >&2
cmake --preset ci >/dev/null
# What the package holds, and nothing else: no test is built for it.
cmake --build --preset ci --target tachlyn standin tachlyn_icons >&2
rm -f build/ci/package/tachlyn_*.deb
cpack --config build/ci/CPackConfig.cmake -G DEB >&2
ls build/ci/package/tachlyn_*.deb
