#!/usr/bin/env bash
# The Debian packages under lintian, desktop-file-validate and appstreamcli;
# then built once more from a copy of the checkout at another path, later and
# under another umask, which must give the same bytes.
source "$(dirname "$0")/lib.sh"
source scripts/stages/reproducible.sh
bash scripts/install-deps.sh window eval packages
# Both builds take their file times from the same moment (the second one is
# no git checkout).
source packaging/reproducible-env.sh
bash packaging/check.sh

echo "== The packages built again elsewhere: the same bytes"
again="$(pwd)/build/debs-again"
bash packaging/rebuild-elsewhere.sh "$again" bash packaging/build-debs.sh "$again/build"
mapfile -t debs < <(cd build/debs && ls -- *.deb)
stage_count "${#debs[@]}"
compare_builds build/debs "$again/build" "${debs[@]}"
