#!/usr/bin/env bash
# Configures and builds one preset (release by default): scripts/build.sh [release|debug|asan] [targets...]
# The preset's compile_commands.json is linked at the repository root for editors and clang tools.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset="${1:-release}"
shift || true
# CI treats warnings as errors; a local build only shows them.
werror=OFF
if [ "${CI:-}" = "true" ] || [ "${SPLAT_WERROR:-}" = "ON" ]; then werror=ON; fi
cmake --preset "$preset" -DSPLAT_WERROR="$werror" > /dev/null
ln -sfn "build/$preset/compile_commands.json" compile_commands.json
jobs=$(nproc 2>/dev/null || echo 2)
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" -j "$jobs" --target "$@"
else
  cmake --build --preset "$preset" -j "$jobs"
fi
