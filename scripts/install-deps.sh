#!/usr/bin/env bash
# Installs the Debian packages that Pelnix is built, run and tested with,
# only those that are missing (as root, or through sudo).
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  clang libclang-rt-14-dev llvm-14
  xvfb xauth x11-utils xdotool imagemagick libx11-dev librsvg2-bin dpkg-dev
  fonts-arphic-uming fonts-liberation fonts-wine fontconfig locales
  time
  g++-aarch64-linux-gnu qemu-user googletest
  libedit-dev
  lintian desktop-file-utils appstream file
  openbox qt6-translations-l10n
)
if [ "$#" -gt 0 ]; then packages=("$@"); fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
