#!/usr/bin/env bash
# Runs a package build once more on a copy of this checkout, varied as
# Debian's reprotest varies a second build: another path for the sources (and
# the build folder the command is given), a clock 400 days and 7 hours ahead
# (faketime), another umask, time zone and locale, and no compiler cache, so
# that every object is compiled anew and none comes from the first build.
#   packaging/rebuild-elsewhere.sh WORK_FOLDER COMMAND...
# The copy holds the working tree's files that git tracks or would track
# (uncommitted changes and new files included), in WORK_FOLDER/a/copy/elsewhere/pelnix,
# emptied first; COMMAND runs there. SOURCE_DATE_EPOCH must be set: the copy is
# no git checkout, and both builds take their file times from it.
set -euo pipefail
work="$1"
shift
: "${SOURCE_DATE_EPOCH:?set SOURCE_DATE_EPOCH for both builds}"
top="$(cd "$(dirname "$0")/.." && pwd)"
copy="$work/a/copy/elsewhere/pelnix"
rm -rf "$copy"
mkdir -p "$copy"
if git -C "$top" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  # Deleted files that are not yet committed are left out.
  (cd "$top" && git ls-files -z --cached --others --exclude-standard | xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --create --null --no-recursion --files-from=-) | tar --extract --directory="$copy"
else
  (cd "$top" && tar --create --exclude=./build --exclude='./build-*' .) | tar --extract --directory="$copy"
fi
cd "$copy"
umask 0002
export TZ=Asia/Shanghai LC_ALL=C.UTF-8 CCACHE_DISABLE=1
# faketime's offset holds for every program the build starts; the file times
# they read stay true, as on a machine whose clock is ahead.
export NO_FAKE_STAT=1
exec faketime -f '+9607h' "$@"
