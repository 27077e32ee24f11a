#!/usr/bin/env bash
# Configures and builds one preset (release by default): scripts/build.sh [release|debug|asan] [targets...]
# The preset's compile_commands.json is linked at the repository root for editors and clang tools.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset="${1:-release}"
shift || true
# Warnings are errors (CI and every build through this script); SPLAT_WERROR=OFF only shows them.
werror="${SPLAT_WERROR:-ON}"
cmake --preset "$preset" -DSPLAT_WERROR="$werror" > /dev/null
ln -sfn "build/$preset/compile_commands.json" compile_commands.json
jobs="${SPLAT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" -j "$jobs" --target "$@"
else
  cmake --build --preset "$preset" -j "$jobs"
fi
