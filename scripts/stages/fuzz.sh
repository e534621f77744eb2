#!/usr/bin/env bash
# Every fuzz target for its share of PELNIX_FUZZ_SECONDS (60 by default).
source "$(dirname "$0")/lib.sh"
bash scripts/install-deps.sh window eval fuzz
bash fuzz/run.sh "${PELNIX_FUZZ_SECONDS:-60}"
