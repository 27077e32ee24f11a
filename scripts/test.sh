#!/usr/bin/env bash
# Builds everything and runs every test: scripts/test.sh [release|asan]
# The long fuzz run: scripts/test.sh fuzz [SECONDS] [TARGET...] (see scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "fuzz" ]; then
  shift
  exec bash scripts/fuzz.sh "$@"
fi
preset="${1:-release}"
bash scripts/build.sh "$preset"
jobs="${SPLAT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Rendering tests draw with Mesa's software rasteriser, without a display.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export LIBGL_ALWAYS_SOFTWARE=1
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
ctest --preset "$preset" -j "$jobs" --timeout 600
