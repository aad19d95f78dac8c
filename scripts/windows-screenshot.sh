#!/usr/bin/env bash
# Renders the Windows build's window under Wine on a virtual X display into
# docs/windows-strip.png: the strip as the program starts it, then with every lamp lit and every
# readout showing a value (tests/win32/form1_strip.cpp), docked at the bottom of the screen.
# With PERCENT (default 100) Wine's DPI is 96 times PERCENT / 100 and the screen as much wider
# than 1280 pixels; the picture then goes to docs/windows-strip-PERCENT.png.
#
# BUILD names a MinGW build folder with the tests (default: build/mingw-tests, configured here
# from the mingw preset with the tests on).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/mingw-tests}
percent=${PERCENT:-100}
width=$(((1280 * percent + 50) / 100))
height=$(((105 * percent + 50) / 100))
output=docs/windows-strip.png
[ "$percent" = 100 ] || output=docs/windows-strip-$percent.png

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset mingw -B "$build" -DTACHLYN_TESTS=ON
fi
cmake --build "$build" --target form1_strip
strip_exe=$(find "$build" -name form1_strip.exe -print -quit)

# A Wine prefix of its own, without Mono, Gecko and the USB and HID drivers. Wine has no Arial:
# the metric-compatible Liberation Sans stands in for it, as it does on Linux.
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine} WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winebus.sys,wineusb.sys=d"
wineboot --init
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d "Liberation Sans" /f
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $((96 * percent / 100)) /f
# Wine's desktop process, started above without a display, must not stay for the run below.
wineserver -k || true

shot=$(mktemp --suffix=.png)
cat >"$shot.sh" <<SCRIPT
wineserver -p 30
wine "$strip_exe" 25 &
sleep 18
import -window root "$shot"
wait
SCRIPT
xvfb-run -a -s "-screen 0 ${width}x1024x24" sh "$shot.sh"
mkdir -p docs
# The strip is the bottom rows of the screen (no taskbar under Wine).
convert "$shot" -crop "${width}x${height}+0+$((1024 - height))" +repage "$output"
rm -f "$shot" "$shot.sh"
wineserver -k || true
echo "Wrote $output"
