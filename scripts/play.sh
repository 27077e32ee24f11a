#!/usr/bin/env bash
# Builds the game and runs it in a window. Without a display it plays a few seconds offscreen on Mesa's
# software renderer (SDL_VIDEODRIVER=offscreen), writes a screenshot and says where it is.
# Any arguments go to the game: scripts/play.sh --size 540x960
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release splatduel
game=./build/release/app/splatduel
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]; then
  exec "$game" "$@"
fi
case " $* " in
  *" --headless "*) exec "$game" "$@" ;;  # asked for: no window, no picture
esac
shot="${SPLAT_SCREENSHOT:-$PWD/build/play-screenshot.png}"
echo "No display found: playing 5 seconds offscreen on Mesa (software GL)."
SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}" \
  "$game" --autoplay 1000 --frames 300 --fixed-dt 0.0166667 --screenshot "$shot" "$@"
echo "Screenshot of the last frame: $shot"
