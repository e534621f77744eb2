#!/usr/bin/env bash
# Installs the Debian packages of the named sets, only those that are missing
# (as root, or through sudo).
#
#   scripts/install-deps.sh [SET...]      (default: window)
#
# window      build and start the calculator: compiler, CMake, Qt, the fonts
# eval        the whole native build: pelnix-eval's libedit, and the g++ that
#             CMake finds by itself
# unit        the native build with every test: GoogleTest, locales,
#             Qt's translations, the X tools the window checks use, Python
#             for the check that the generated tables are current
# sanitize    clang's sanitizer runtimes
# checker     the software type's differential check (g++ with libquadmath)
# packages    the Debian packages, Debian's checkers, and what builds them a
#             second time and compares (faketime, diffoscope)
# processors  arm64 cross compilers and qemu-user
# fuzz        clang, libFuzzer and llvm-cov
# bench       Google Benchmark and muparser
# desktop     the real desktop the window checks run on: X11 clipboard, input
#             method, Weston and Qt's Wayland plugin, the accessibility bus,
#             the dark themes (GTK's platform theme, adwaita-qt, qt6ct)
# windows     MinGW-w64, Wine, NSIS and zip, and what builds the installer a
#             second time and compares (faketime, diffoscope)
# windows-qt  what building Qt for Windows from Debian's source needs
# fresh       debootstrap, for scripts/fresh-check.sh
# all         every set
set -euo pipefail

set_packages() {
  case "$1" in
    # Debian's versioned compiler alone, without the g++, gcc and cpp
    # metapackages; scripts/run.sh names it to CMake.
    window) echo cmake g++-12 make qt6-base-dev \
      fonts-arphic-uming fonts-liberation fonts-wine ;;
    eval) echo g++ pkg-config libedit-dev ;;
    unit) echo libgtest-dev libgmock-dev googletest locales qt6-translations-l10n \
      xvfb xauth x11-utils xdotool openbox imagemagick file python3 ;;
    sanitize) echo clang libclang-rt-14-dev ;;
    checker) echo g++ ;;
    packages) echo dpkg-dev lintian desktop-file-utils appstream file librsvg2-bin shared-mime-info \
      faketime diffoscope python3-debian xxd ;;
    processors) echo g++-aarch64-linux-gnu qemu-user googletest ;;
    fuzz) echo clang libclang-rt-14-dev llvm-14 ;;
    bench) echo libbenchmark-dev libmuparser-dev libx11-dev time ;;
    desktop) echo xvfb xauth x11-utils xdotool openbox xclip dbus at-spi2-core python3-pyatspi \
      fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 weston qt6-wayland orca \
      qt6-gtk-platformtheme adwaita-qt6 qt6ct ;;
    windows) echo g++-mingw-w64-x86-64-posix wine wine64 nsis zip unzip googletest xvfb xauth \
      qt6-base-dev-tools qt6-translations-l10n faketime diffoscope xxd ;;
    windows-qt) echo g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools qt6-translations-l10n ninja-build \
      dpkg-dev perl python3 ;;
    fresh) echo debootstrap ;;
    *) echo "install-deps: unknown set '$1'" >&2; return 1 ;;
  esac
}

sets=()
for set in "${@:-window}"; do
  if [ "$set" = all ]; then
    sets+=(window eval unit sanitize checker packages processors desktop fuzz bench windows windows-qt)
  else
    sets+=("$set")
  fi
done

packages=()
for set in "${sets[@]}"; do
  # shellcheck disable=SC2207
  packages+=($(set_packages "$set"))
done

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
