#!/usr/bin/env bash
# Builds the game and runs it. Without a display it runs headless (add --frames N to stop after N frames).
# Any arguments go to the game: scripts/play.sh --size 540x960
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release splatduel
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]-} " in *" --headless "*) ;; *) echo "No display found: running headless."; args+=(--headless) ;; esac
fi
exec ./build/release/app/splatduel ${args[@]+"${args[@]}"}
