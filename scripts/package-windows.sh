#!/usr/bin/env bash
# Makes the Windows downloads from the mingw build: build/mingw/tachlyn-VERSION-windows-x64.zip
# (VERSION is the CMake project's) with tachlyn.exe, README-windows.txt, the licence of the
# digits' font and those of the libraries built in, and the simulator stand-in in demo/ (never
# beside tachlyn.exe, so that nobody unpacks a stand-in LFS.exe over the simulator's own), for a
# portable copy; and the installer build/mingw/tachlyn-VERSION-windows-x64-setup.exe of the same
# files (resources/windows/installer.nsi, built with NSIS). The programs are stripped of their
# symbols. Beside each download its SHA-256 checksum, to be published with it: NAME.sha256, one
# line "CHECKSUM  NAME" (as sha256sum writes it; README-windows.txt tells how to check it on
# Windows). Checks the zip's listing and the checksums, and prints the paths of the zip and of
# the installer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/mingw

cmake --preset mingw >/dev/null
cmake --build --preset mingw --target tachlyn standin >&2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=tachlyn-$version-windows-x64

stage=$build/package
rm -rf "$stage"
mkdir -p "$stage/demo"
x86_64-w64-mingw32-strip -o "$stage/tachlyn.exe" "$build/app/win32/tachlyn.exe"
x86_64-w64-mingw32-strip -o "$stage/demo/LFS.exe" "$build/sim/win32/LFS.exe"
# Windows line ends, so that any editor shows the texts as lines; the readme, which has German
# letters, in UTF-8 with its byte order mark, so that every Notepad reads it as UTF-8.
{
  printf '\xEF\xBB\xBF'
  sed "s/@VERSION@/$version/g; s/\$/\r/" resources/windows/README-windows.txt
} >"$stage/README-windows.txt"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
sed 's/$/\r/' resources/fonts/OFL.txt >"$stage/DSEG-font-licence.txt"
# The notices of the libraries built into tachlyn.exe (all MIT), from the sources it was built of
# (cmake/LibrarySources.cmake, and npm's for the page's script).
sources=$(sed -n 's/^TACHLYN_LIBRARY_SOURCES:PATH=//p' "$build/CMakeCache.txt")
{
  printf 'cpp-httplib (the second screen'"'"'s web server)\n\n'
  cat "$sources/cpp-httplib/LICENSE"
  printf '\n\nQR Code generator library (the second screen'"'"'s QR code)\n\n'
  sed -n '2,/\*\//{/\*\//d; s/^ \* \{0,1\}//; p}' "$sources/qr-code-generator/cpp/qrcodegen.hpp"
  printf '\n\nNoSleep.js (keeps the screen showing the second screen'"'"'s page on)\n\n'
  cat "$build/resources/web/npm/node_modules/nosleep.js/LICENSE"
} | sed 's/$/\r/' >"$stage/Library-licences.txt"

contents=(DSEG-font-licence.txt LICENSE.txt Library-licences.txt README-windows.txt demo/LFS.exe
  tachlyn.exe)
zip=$build/$name.zip
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "../$name.zip" --format=zip -- "${contents[@]}")
unzip -l "$zip" >&2
if [ "$(unzip -Z1 "$zip" | LC_ALL=C sort)" != "$(printf '%s\n' "${contents[@]}")" ]; then
  echo "package-windows.sh: $zip does not hold exactly: ${contents[*]}" >&2
  exit 1
fi

setup=$build/$name-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$PWD/$stage" -DOUTFILE="$PWD/$setup" \
  -DICON="$PWD/$build/dashboard/win32/generated/art/tachlyn.ico" \
  -DSIZE_KB="$(du -sk "$stage" | cut -f1)" resources/windows/installer.nsi >&2

for download in "$name.zip" "$name-setup.exe"; do
  (cd "$build" && sha256sum -- "$download" >"$download.sha256" &&
    sha256sum --check --quiet -- "$download.sha256")
done
echo "$zip"
echo "$setup"
