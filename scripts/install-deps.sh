#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Cartwerk need.
# Only what is missing is installed; apt-get runs through sudo when we are not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libx11-dev zlib1g-dev libssl-dev libarchive-dev libexpat1-dev libsqlite3-dev
  liblzma-dev libdivsufsort-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libgtest-dev xdelta3
  fonts-dejavu-core fonts-dejavu-extra fonts-ipafont-gothic fontconfig binutils
  xvfb xauth openbox x11-utils imagemagick
  appstream desktop-file-utils dpkg-dev file
  clang libclang-rt-14-dev
  python3 python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus xdotool
  unzip zstd tar p7zip-full libxml2-utils xdg-utils
  clang-format
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(coreutils time qt6ct)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
