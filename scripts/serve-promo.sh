#!/usr/bin/env bash
# Serves the sample cross-promotion feed and its pictures (assets/promo/) on this machine only,
# at the address the sample feed names. Run the game with --promo-server http://127.0.0.1:8642
# and watch the promotions rotate. Ctrl-C stops it.
set -euo pipefail
cd "$(dirname "$0")/../assets/promo"
echo "cross-promotion feed on http://127.0.0.1:8642/ (Ctrl-C to stop)"
exec python3 -m http.server 8642 --bind 127.0.0.1
