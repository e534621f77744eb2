# Sourced by the package builds: exports SOURCE_DATE_EPOCH, the one time that
# every file time in a package comes from, so that two builds of one commit
# give the same bytes whenever they run. A value already set is kept (Debian's
# own builds set it from the changelog); otherwise it is the time of the last
# commit, or outside a git checkout the date of the Debian changelog's entry.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2>/dev/null || true)"
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(date -d "$(sed -n 's/^ -- .*>  //p' "$(dirname "${BASH_SOURCE[0]}")/changelog.Debian.in" | head -1)" +%s)"
fi
export SOURCE_DATE_EPOCH
