#!/usr/bin/env bash
# Real-window test on a private X server: a frame's changes far apart are sent to the window as
# copies of their own (the damage reports of flush_damage_test.cpp).
#   flush_damage_test.sh ZELMORA_FLUSH_TESTS
set -euo pipefail
tests=$1
source "$(dirname "$0")/../support/lib.sh"
start_xvfb
"$tests"
