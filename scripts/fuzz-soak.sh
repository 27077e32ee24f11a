#!/usr/bin/env bash
# The soak: the game plays itself headless under AddressSanitizer and UndefinedBehaviorSanitizer
# (preset asan) for LEVELS levels (default 1000) and must end cleanly with no sanitizer report and
# its memory flat from level 100 to the end.
#   bash scripts/fuzz-soak.sh [LEVELS]
# It uses the game's --autoplay N when the build has it; without it, a script of taps plays for
# SOAK_SECONDS (default 600) instead and the levels are those the taps happen to win.
# Writes build/asan/soak/soak.csv (seconds, level, resident KiB, one line a second) and prints the
# figures that go into docs/performance.md. SOAK_MAX_GROWTH_PCT (default 5) is the growth allowed.
# A level takes about 17 s of play headless (Release), so 1000 levels are hours, more under ASan.
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-1000}
max_growth=${SOAK_MAX_GROWTH_PCT:-5}
# SOAK_GAME runs an ASan build made elsewhere instead of building this tree's.
game=${SOAK_GAME:-build/asan/app/splatduel}
if [ -z "${SOAK_GAME:-}" ]; then bash scripts/build.sh asan splatduel > /dev/null; fi
out=build/asan/soak
rm -rf "$out"
mkdir -p "$out"

args=(--headless --seed 7 --data-dir "$out/data")
if "$game" --help 2>&1 | grep -q -- "--autoplay"; then
  args+=(--autoplay "$levels")
  mode="autoplay $levels levels"
else
  seconds=${SOAK_SECONDS:-600}
  {
    echo "# soak: tap the middle of the screen, once a second"
    for ((i = 0; i < seconds; i++)); do echo "tap 360 640"; echo "wait 1"; done
    echo "quit"
  } > "$out/taps.txt"
  args+=(--script "$out/taps.txt")
  mode="scripted taps for ${seconds}s (no --autoplay in this build)"
fi

# Levels played so far: the autoplayer's own count on the log (won and lost levels alike); with scripted
# taps, the level the save file holds.
levels_played() {
  if [ "$mode" != "${mode#autoplay}" ]; then
    grep -oE '^\[Autoplay\] [0-9]+ of' "$out/game.log" 2> /dev/null | tail -1 | grep -oE '[0-9]+' || echo 0
    return
  fi
  python3 - "$out/data/preferences.json" << 'PY' 2> /dev/null || echo 0
import json, sys
root = json.load(open(sys.argv[1]))
for entry in root.get("entries", []):
    if entry.get("key") == "DefaultGameState":
        for savable in json.loads(entry.get("string", "[]")):
            if savable.get("$type", "").startswith("LevelIndexSavable"):
                print(savable.get("Value", 0)); sys.exit()
print(0)
PY
}

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
echo "soak: $mode under ASan+UBSan"
"$game" "${args[@]}" > "$out/game.log" 2>&1 &
pid=$!
start=$(date +%s)
echo "seconds,level,rss_kib" > "$out/soak.csv"
while kill -0 "$pid" 2> /dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2> /dev/null || true)
  if [ -n "$rss" ]; then
    last_rss=$rss
    echo "$(($(date +%s) - start)),$(levels_played),$rss" >> "$out/soak.csv"
  fi
  sleep 1
done
rc=0
wait "$pid" || rc=$?
# The last levels end between two samples: count them once the game is done (memory as last seen).
if [ -n "${last_rss:-}" ]; then echo "$(($(date +%s) - start)),$(levels_played),$last_rss" >> "$out/soak.csv"; fi

failed=0
if grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$out/game.log"; then
  echo "soak: FAILED, a sanitizer report is in $out/game.log"
  failed=1
fi
if [ "$rc" -ne 0 ]; then
  echo "soak: FAILED, the game exited with $rc (see $out/game.log)"
  failed=1
fi
python3 - "$out/soak.csv" "$levels" "$max_growth" "$mode" << 'PY' || failed=1
import csv, sys
rows = [(int(r["seconds"]), int(r["level"]), int(r["rss_kib"])) for r in csv.DictReader(open(sys.argv[1]))]
levels, max_growth, mode = int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
if not rows:
    print("soak: no samples"); sys.exit(1)
reached = max(r[1] for r in rows)
late = [r for r in rows if r[1] >= 100]
print(f"soak: {rows[-1][0]} s, {reached} levels played, peak {max(r[2] for r in rows) / 1024:.0f} MiB resident")
ok = True
if mode.startswith("autoplay") and reached < levels:
    print(f"soak: FAILED, only {reached} of {levels} levels were played"); ok = False
if late:
    base, peak = late[0][2], max(r[2] for r in late)
    growth = 100.0 * (peak - base) / base
    print(f"soak: from level 100 to the end {base / 1024:.0f} -> {peak / 1024:.0f} MiB peak ({growth:+.1f} %)")
    if growth > max_growth:
        print(f"soak: FAILED, memory grew more than {max_growth} %"); ok = False
else:
    print("soak: fewer than 100 levels played, memory flatness not measured")
sys.exit(0 if ok else 1)
PY
exit $failed
