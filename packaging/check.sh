#!/usr/bin/env bash
# Builds the Debian packages, with and without the window, and holds them to
# Debian's own checks: lintian (any error or warning fails), desktop-file-validate
# and appstreamcli validate on what they install, and pelnix-eval run in a root
# holding nothing but that package and what its Depends name.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== Debian packages"
work="build/debs-check"
rm -rf "$work"
mkdir -p "$work"

fail() { echo "packaging check: $*" >&2; exit 1; }

echo "-- pelnix-eval without the window"
bash packaging/build-debs.sh build/debs-eval -DPELNIX_UI=OFF
[ "$(cd build/debs-eval && echo *.deb)" = "$(cd build/debs-eval && echo pelnix-eval_*.deb)" ] ||
  fail "a build without the window must make pelnix-eval alone"

echo "-- Both packages"
bash packaging/build-debs.sh build/debs
window_deb="$(echo build/debs/pelnix_*.deb)"
eval_deb="$(echo build/debs/pelnix-eval_*.deb)"
[ -f "$window_deb" ] && [ -f "$eval_deb" ] || fail "cpack must make pelnix and pelnix-eval"

# Depends computed from the libraries the programs link.
dpkg-deb -f "$window_deb" Depends | grep -q 'libqt6widgets6' ||
  fail "the Depends of pelnix lack the Qt libraries it links (dpkg-shlibdeps did not run)"

echo "-- lintian"
lintian --fail-on error,warning --display-info "$window_deb" "$eval_deb" build/debs-eval/pelnix-eval_*.deb

echo "-- Desktop entry and AppStream metainfo"
dpkg-deb -x "$window_deb" "$work/pelnix"
desktop-file-validate "$work"/pelnix/usr/share/applications/*.desktop
appstreamcli validate-tree --no-net "$work/pelnix"

echo "-- The list files' MIME type"
mime_type=application/x-pelnix-lists
share="$work/pelnix/usr/share"
grep -qx "MimeType=$mime_type;" "$share"/applications/*.desktop || fail "the desktop entry does not name $mime_type"
grep -q '^Exec=pelnix %f$' "$share"/applications/*.desktop || fail "the desktop entry's Exec takes no file (%f)"
for icon in scalable/mimetypes/application-x-pelnix-lists.svg 48x48/mimetypes/application-x-pelnix-lists.png; do
  [ -f "$share/icons/hicolor/$icon" ] || fail "no icon $icon for the list files"
done
# The package's MIME entry alone in a database of its own: a list file by
# its name is of that type.
mime_root="$work/mime-share"
mkdir -p "$mime_root/mime/packages"
cp "$share"/mime/packages/*.xml "$mime_root/mime/packages/"
# Its note that the folder is not searched says nothing here.
if ! updated="$(update-mime-database "$mime_root/mime" 2>&1)"; then fail "update-mime-database: $updated"; fi
grep -q "^50:$mime_type:\*\.pelnix\$" "$mime_root/mime/globs2" || fail "*.pelnix is not $mime_type"
grep -q "^$mime_type text/plain\$" "$mime_root/mime/subclasses" || fail "$mime_type is not text"
grep -q "^$mime_type:application-x-pelnix-lists\$" "$mime_root/mime/icons" || fail "$mime_type has no icon"
echo "*.pelnix: $mime_type"

echo "-- pelnix-eval needs neither Qt nor fonts"
depends="$(dpkg-deb -f "$eval_deb" Depends)"
echo "Depends: $depends"
if grep -Eiq 'qt|font' <<<"$depends"; then fail "pelnix-eval depends on Qt or fonts"; fi

# The packages that Depends names, and theirs in turn, as installed here (the
# first installed one of alternatives).
depends_closure() {
  local -A seen=()
  local queue=("$@") package field alternative name
  while [ "${#queue[@]}" -gt 0 ]; do
    package="${queue[0]}"
    queue=("${queue[@]:1}")
    [ -n "${seen[$package]:-}" ] && continue
    seen[$package]=1
    echo "$package"
    field="$(dpkg-query -W -f='${Depends}, ${Pre-Depends}' "$package")"
    IFS=',' read -ra alternatives_list <<<"$field"
    for alternatives in "${alternatives_list[@]}"; do
      IFS='|' read -ra choices <<<"$alternatives"
      for alternative in "${choices[@]}"; do
        name="$(awk '{print $1}' <<<"$alternative")"
        name="${name%%:*}"
        [ -z "$name" ] && continue
        if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
          queue+=("$name")
          break
        fi
      done
    done
  done
}

root="$work/eval-root"
mkdir -p "$root"
dpkg-deb -x "$eval_deb" "$root"
mapfile -t needed < <(sed -E 's/\([^)]*\)//g; s/\|[^,]*//g; s/,/\n/g' <<<"$depends" | awk 'NF {print $1}')
# Files go where they really lie; the folders that this system links into
# /usr are linked the same way in the root.
for package in $(depends_closure "${needed[@]}"); do
  dpkg -L "$package" | while read -r path; do
    if [ -f "$path" ] && ! [ -d "$path" ]; then
      echo "$(readlink -f "$(dirname "$path")" | cut -c2-)/$(basename "$path")"
    fi
  done
done | tar --create --directory=/ --no-recursion --files-from=- |
  tar --extract --directory="$root"
for folder in /bin /sbin /lib /lib32 /lib64 /libx32; do
  if [ -L "$folder" ]; then ln -s "$(readlink "$folder")" "$root$folder"; fi
done
if find "$root" -iname '*qt*' | grep -q .; then fail "the root for pelnix-eval holds Qt"; fi
in_root=(chroot "$root")
[ "$(id -u)" -eq 0 ] || in_root=(unshare --map-root-user chroot "$root")
answer="$(LC_ALL=C "${in_root[@]}" /usr/bin/pelnix-eval 'pyth(3,4)' '2^10')"
[ "$answer" = $'5\n1024' ] || fail "pelnix-eval in a root without Qt answered: $answer"
echo "pelnix-eval runs in a root of $(du -sh "$root" | cut -f1) without Qt"
