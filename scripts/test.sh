#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test (unit tests and headless scenarios).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
bash scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
