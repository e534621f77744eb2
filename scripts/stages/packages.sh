#!/usr/bin/env bash
# The Debian packages under lintian, desktop-file-validate and appstreamcli.
source "$(dirname "$0")/lib.sh"
bash scripts/install-deps.sh window eval packages
bash packaging/check.sh
