#!/usr/bin/env bash
# The software extended type against the x87, operation by operation.
source "$(dirname "$0")/lib.sh"
case "$(uname -m)" in
  x86_64 | i?86) ;;
  *) stage_skip "the check compares with the x87, which $(uname -m) lacks" ;;
esac
bash scripts/install-deps.sh window eval checker
bash check/run.sh 1000000
