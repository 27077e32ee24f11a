#!/usr/bin/env bash
# Splat Duel in the browser (WebAssembly + WebGL 2):
#   scripts/web.sh            build the page into build/web/ (html, js, wasm, packed content): any static
#                             file server can serve that folder
#   scripts/web.sh serve [PORT]   build, then serve build/web on http://127.0.0.1:PORT/ (8080 by default)
#   scripts/web.sh test       build, then play the page in headless Chromium (tests/web/play.test.mjs);
#                             screenshots and the measurements land in build/web-test/
# The third-party libraries are built for WebAssembly by scripts/web-deps.sh (cached in build/web-deps,
# rebuilt only when their Debian version changes); emscripten and chromium are installed when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
command="${1:-build}"
jobs="${SPLAT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_package() {  # ensure_package COMMAND PACKAGE
  command -v "$1" > /dev/null && return 0
  echo "Installing $2"
  as_root apt-get update -q
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "$2"
}

build_page() {
  ensure_package emcc emscripten
  ensure_package pyftsubset fonttools  # the CJK fonts are packed cut down to the content's characters
  bash scripts/web-deps.sh
  cmake --preset web -DSPLAT_WEB_DEPS_FILE="$(bash scripts/web-deps.sh --print)" > /dev/null
  cmake --build --preset web -j "$jobs"
  local out="$ROOT/build/web" app="$ROOT/build/web-build/app"
  rm -rf "$out.tmp" && mkdir -p "$out.tmp"
  cp "$app/splatduel.js" "$app/splatduel.wasm" "$app/splatduel.data" "$out.tmp/"
  cp packaging/web/index.html packaging/web/splatduel-page.js "$out.tmp/"
  cp packaging/splatduel.png "$out.tmp/"
  rm -rf "$out" && mv "$out.tmp" "$out"
  local total=0 file size packed
  for file in "$out"/*; do
    size=$(stat -c %s "$file")
    packed=$(gzip -9 -c "$file" | wc -c)
    total=$((total + packed))
    printf '  %-22s %9d bytes, %9d gzip -9\n' "$(basename "$file")" "$size" "$packed"
  done
  echo "The page is in build/web ($total bytes compressed in all)"
}

case "$command" in
  build)
    build_page
    ;;
  serve)
    build_page
    port="${2:-8080}"
    echo "Serving http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$ROOT/build/web"
    ;;
  test)
    build_page
    ensure_package chromium chromium
    # The browser driver is pinned by tests/web/package-lock.json; installed again only when it changes.
    stamp="$ROOT/tests/web/node_modules/.splat-lock"
    if ! cmp -s "$ROOT/tests/web/package-lock.json" "$stamp" 2> /dev/null; then
      (cd tests/web && npm ci --no-audit --no-fund)
      cp "$ROOT/tests/web/package-lock.json" "$stamp"
    fi
    # The browser build's own floating-point <charconv>, under node.
    em++ -std=c++20 -O1 -I cmake/web/include tests/web/CharconvShimTest.cpp -sENVIRONMENT=node -sSINGLE_FILE=1 \
      -o "$ROOT/build/web-build/charconv-shim-test.js"
    node "$ROOT/build/web-build/charconv-shim-test.js"
    SPLAT_WEB_DIR="$ROOT/build/web" SPLAT_WEB_OUT="$ROOT/build/web-test" CHROMIUM="$(command -v chromium)" \
      node tests/web/play.test.mjs
    ;;
  *)
    echo "usage: scripts/web.sh [build|serve [PORT]|test]" >&2
    exit 2
    ;;
esac
