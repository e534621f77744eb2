#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (MinGW-w64) from Debian's own qt6-base source
# package, the same version as the host's Qt tools (the cross build runs
# those through QT_HOST_PATH), with only what the window and its tests need,
# and installs it into a cache folder that later runs reuse. When that folder
# is complete it does nothing. Prints the folder last.
#
#   scripts/build-qt-windows.sh [--print-prefix]
# --print-prefix only prints the folder (whether it is built or not).
# Environment: XDG_CACHE_HOME (default ~/.cache), PELNIX_QT_JOBS (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
top="$(pwd)"

host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)"
if [ -z "$host_version" ]; then
  bash scripts/install-deps.sh windows-qt >&2
  host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"
fi
upstream="${host_version#*:}"
upstream="${upstream%%[+~-]*}"
compiler="x86_64-w64-mingw32-g++-posix"
compiler_version="$($compiler -dumpversion 2>/dev/null || echo unknown)"
prefix="${XDG_CACHE_HOME:-$HOME/.cache}/pelnix/qt-$upstream-mingw-w64-x86_64-gcc$compiler_version"
if [ "${1:-}" = "--print-prefix" ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

bash scripts/install-deps.sh windows-qt >&2
work="${prefix}.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts"

# The host's own package sources, as source entries, in a private apt state:
# the system's package lists stay as they are.
{
  grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | awk '{print $2}' || true
  grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | grep -v cloud | awk '{print $2}' | head -1 || true
} | head -1 > "$work/mirror"
mirror="$(cat "$work/mirror")"
[ -n "$mirror" ] || mirror="http://deb.debian.org/debian"
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
cat > "$work/apt/sources.list" <<SOURCES
deb-src [trusted=yes] $mirror $codename main
deb-src [trusted=yes] $mirror $codename-updates main
deb-src [trusted=yes] ${mirror%/debian}/debian-security $codename-security main
SOURCES
apt_private=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o "APT::Sandbox::User=root")
echo "== Fetching qt6-base $host_version" >&2
apt-get "${apt_private[@]}" update -qq >&2
(cd "$work" && apt-get "${apt_private[@]}" source --download-only -qq "qt6-base=$host_version" >&2)
(cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc source >&2)

echo "== Configuring Qt $upstream for Windows" >&2
# The toolchain file for Qt's own build is ours; its name must not end in
# qt-toolchain.cmake, which Qt's configure refuses.
cmake -S "$work/source" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/x86_64-w64-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
  -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_freetype=ON \
  -DFEATURE_system_jpeg=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_sql=OFF >&2

echo "== Building Qt (about 40 minutes on 2 cores)" >&2
cmake --build "$work/build" -j"${PELNIX_QT_JOBS:-$(nproc)}" >&2
cmake --install "$work/build" >&2
# Qt's own texts in Chinese, of the same version, from the host's
# qt6-translations-l10n: the catalogue of the base modules.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_*.qm "$prefix/translations/"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
