#!/usr/bin/env bash
# Tries the README's two commands as a newcomer would: makes a fresh minimal
# Debian root with debootstrap (from the host's own package mirror), clones
# this repository into it, and runs there
#   bash scripts/run.sh     on the offscreen platform, stopped once the
#                           window has started
#   bash scripts/test.sh    every stage (skip it with --run-only)
# reporting for each the packages it installed and the minutes it took.
# Needs root. The Windows stage finds Qt for Windows in the root only when
# --with-qt-cache binds the host's cache folder into it.
#
#   scripts/fresh-check.sh [--run-only] [--with-qt-cache] [ROOT]   (default build/fresh-root)
set -euo pipefail
cd "$(dirname "$0")/.."
run_only=0
with_qt_cache=0
while [ $# -gt 0 ]; do
  case "$1" in
    --run-only) run_only=1 ;;
    --with-qt-cache) with_qt_cache=1 ;;
    -*) echo "fresh-check: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
root="$(realpath -m "${1:-build/fresh-root}")"
[ "$(id -u)" -eq 0 ] || { echo "fresh-check: needs root (debootstrap, chroot)" >&2; exit 2; }
bash scripts/install-deps.sh fresh

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
bind() { mkdir -p "$root$2"; mount --bind "$1" "$root$2"; mounted+=("$root$2"); }

mirror="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)"
[ -n "$mirror" ] || mirror="http://deb.debian.org/debian"
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
if [ ! -f "$root/.made" ]; then
  rm -rf "$root"
  echo "== A fresh $codename root in $root"
  debootstrap --variant=minbase "$codename" "$root" "$mirror" > "$root.debootstrap.log" 2>&1 ||
    { tail -20 "$root.debootstrap.log" >&2; exit 1; }
  cp -a /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
  touch "$root/.made"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Every run starts from the same fresh root: a copy of it.
work="$root.run"
rm -rf "$work"
cp -a "$root" "$work"
root="$work"
bind /proc /proc
bind /sys /sys
bind /dev /dev
bind /dev/pts /dev/pts
rm -rf "$root/src"
git clone -q "$(pwd)" "$root/src/pelnix"
if [ "$with_qt_cache" -eq 1 ]; then
  qt="$(XDG_CACHE_HOME=$HOME/.cache bash scripts/build-qt-windows.sh --print-prefix)"
  bind "$qt" "/root/.cache/pelnix/$(basename "$qt")"
fi

in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
packages() { in_root dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }
minutes() { awk -v s="$1" 'BEGIN { printf "%.1f", s / 60 }'; }

before="$(packages)"
echo "== bash scripts/run.sh (offscreen) in the fresh root"
started=$SECONDS
in_root QT_QPA_PLATFORM=offscreen bash -c 'cd /src/pelnix && bash scripts/run.sh' > "$root.run.log" 2>&1 &
runner=$!
window_up=""
while kill -0 "$runner" 2>/dev/null; do
  if pgrep -f "$root/src/pelnix/build/release/ui/pelnix\$|build/release/ui/pelnix\$" > /dev/null; then
    window_up=$((SECONDS - started))
    sleep 3
    break
  fi
  sleep 1
done
pkill -f "build/release/ui/pelnix\$" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
[ -n "$window_up" ] || { tail -30 "$root.run.log" >&2; echo "fresh-check: the window did not start" >&2; exit 1; }
after_run="$(packages)"
echo "run.sh: $((after_run - before)) packages installed, the window after $(minutes "$window_up") min"

[ "$run_only" -eq 1 ] && exit 0
echo "== bash scripts/test.sh in the same root"
started=$SECONDS
status=0
in_root bash -c 'cd /src/pelnix && bash scripts/test.sh' 2>&1 | tee "$root.test.log" |
  grep --line-buffered -E '^(################ |Summary$|(stage|total|unit|checker|sanitize|packages|processors|windows|fuzz) )' || true
status=${PIPESTATUS[0]}
echo "test.sh: $(($(packages) - after_run)) more packages installed, $(minutes $((SECONDS - started))) min, exit status $status"
exit "$status"
