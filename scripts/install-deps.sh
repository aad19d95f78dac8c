#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tachlyn need, when they are
# missing. Runs apt-get only when something is missing (as root, or through sudo).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libgl-dev
  fonts-dejavu-core fonts-liberation
  libx11-dev libxext-dev libxss-dev libxtst-dev
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  xvfb xauth xdotool openbox x11-utils imagemagick iproute2
  clang libclang-rt-14-dev
  mingw-w64 wine wine64 unzip nsis
  librsvg2-bin
  dpkg-dev file desktop-file-utils appstream
  dbus-daemon python3-dbus python3-gi
  mutter xwayland qt6-wayland
  libqrcodegencpp-dev zbar-tools
  chromium
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
# Node.js and npm run the wire checks with node-insim; a Node.js installed otherwise serves too.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
