#!/usr/bin/env bash
# Renders the whole window under a virtual X display into docs/form1-dark.png (as the program
# starts, every lamp dark) and docs/form1-lit.png (every lamp lit, every readout showing a value).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build build/default --target form1_screenshots
mkdir -p docs
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/default/tests/qt/form1_screenshots docs
echo "Wrote docs/form1-dark.png and docs/form1-lit.png"
