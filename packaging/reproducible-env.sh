# Sourced by the package builds: what makes two builds of one commit give the
# same bytes, whoever runs them, where and when.
#
# SOURCE_DATE_EPOCH, the one time that every file time in a package (and each
# Windows program's PE time stamp) comes from. A value already set is kept
# (Debian's own builds set it from the changelog); otherwise it is the time of
# the last commit, or outside a git checkout the date of the Debian
# changelog's entry.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2>/dev/null || true)"
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(date -d "$(sed -n 's/^ -- .*>  //p' "$(dirname "${BASH_SOURCE[0]}")/changelog.Debian.in" | head -1)" +%s)"
fi
export SOURCE_DATE_EPOCH
# The permissions of what the build writes, which CPack gives to the members
# of a .deb (as dpkg-buildpackage sets it).
umask 0022
# ccache's base folder would hand the compiler source paths relative to each
# object's folder, which reach __FILE__ as they are; given whole, the
# compiler writes them relative to the top (-ffile-prefix-map).
unset CCACHE_BASEDIR
