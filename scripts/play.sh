#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and launches the game. Extra arguments go to onduty.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
bash scripts/build.sh
exec build/onduty "$@"
