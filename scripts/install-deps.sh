#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tachlyn need, when they are
# missing, and unpacks the sources of the libraries the build compiles itself (Debian's source
# packages of the versions of its -dev packages) into
# ${XDG_CACHE_HOME:-$HOME/.cache}/tachlyn/library-sources, where cmake/LibrarySources.cmake finds
# them. Runs apt-get only when something is missing (as root, or through sudo).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config git clang-format clang-tidy
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libgl-dev
  fonts-dejavu-core fonts-liberation fonts-droid-fallback
  libx11-dev libxext-dev libxss-dev libxtst-dev libxi-dev
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  xvfb xauth xdotool openbox x11-utils imagemagick iproute2
  clang libclang-rt-14-dev
  mingw-w64 wine wine64 unzip nsis
  librsvg2-bin
  dpkg-dev file desktop-file-utils appstream
  ccache shellcheck
  dbus-daemon python3-dbus python3-gi
  mutter xwayland qt6-wayland kwin-x11
  libqrcodegencpp-dev zbar-tools
  chromium
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
# Node.js and npm run the wire checks with node-insim and install the second screen's wake script
# at build time; a Node.js installed otherwise serves too.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
fi

# The source package of a -dev package, as NAME=VERSION: of the one installed, else of the one
# apt-get would install.
source_of() {
  dpkg-query -W -f='${source:Package}=${source:Version}' "$1" 2>/dev/null && return
  local fields
  fields=$(apt-cache show --no-all-versions "$1" 2>/dev/null || true)
  if [ -z "$fields" ]; then
    $sudo apt-get update -qq
    fields=$(apt-cache show --no-all-versions "$1")
  fi
  awk -v binary="$1" '/^Source:/ { name = $2 } /^Version:/ { version = $2 }
    END { print (name ? name : binary) "=" version }' <<<"$fields"
}

# The source package of each library the build compiles (the QR code library for Windows,
# cpp-httplib's header for both systems), unpacked into a folder named after it, and the version
# it was unpacked from beside it.
library_sources=${XDG_CACHE_HOME:-$HOME/.cache}/tachlyn/library-sources
outdated=()
for dev in libqrcodegencpp-dev libcpp-httplib-dev; do
  source=$(source_of "$dev")
  [ "$(cat "$library_sources/${source%%=*}.version" 2>/dev/null)" = "$source" ] ||
    outdated+=("$source")
done
[ ${#outdated[@]} -eq 0 ] && exit 0

# apt-get source reads deb-src entries: when there are none, the configured deb entries are
# copied as deb-src entries into sources files of this script's own.
shopt -s nullglob
one_line=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
deb822=(/etc/apt/sources.list.d/*.sources)
shopt -u nullglob
configured=$(cat "${one_line[@]}" "${deb822[@]}" 2>/dev/null || true)
if ! grep -qE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' <<<"$configured"; then
  echo "Adding deb-src entries for the configured deb entries"
  entries=$(cat "${one_line[@]}" 2>/dev/null | sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' || true)
  [ -z "$entries" ] || $sudo tee /etc/apt/sources.list.d/tachlyn-deb-src.list <<<"$entries" >/dev/null
  stanzas=$(cat "${deb822[@]}" 2>/dev/null | sed 's/^Types:.*/Types: deb-src/' || true)
  [ -z "$stanzas" ] || $sudo tee /etc/apt/sources.list.d/tachlyn-deb-src.sources <<<"$stanzas" >/dev/null
fi
$sudo apt-get update -qq

mkdir -p "$library_sources"
unpack=$(mktemp -d)
trap 'rm -rf "$unpack"' EXIT
for source in "${outdated[@]}"; do
  echo "Unpacking the source package $source into $library_sources"
  (cd "$unpack" && apt-get source -qq "$source" >/dev/null)
  name=${source%%=*}
  rm -rf "${library_sources:?}/$name"
  mv "$unpack/$name"-*/ "$library_sources/$name"
  echo "$source" >"$library_sources/$name.version"
  rm -rf "${unpack:?}"/*
done
