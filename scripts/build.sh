#!/usr/bin/env bash
# Configures and builds one preset (release by default): scripts/build.sh [release|debug|asan] [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset="${1:-release}"
shift || true
# CI treats warnings as errors; a local build only shows them.
werror=OFF
if [ "${CI:-}" = "true" ] || [ "${SPLAT_WERROR:-}" = "ON" ]; then werror=ON; fi
cmake --preset "$preset" -DSPLAT_WERROR="$werror" > /dev/null
jobs=$(nproc 2>/dev/null || echo 2)
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" -j "$jobs" --target "$@"
else
  cmake --build --preset "$preset" -j "$jobs"
fi
