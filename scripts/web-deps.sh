#!/usr/bin/env bash
# Builds the third-party libraries the game links, for WebAssembly, from Debian's source packages:
#   scripts/web-deps.sh            build what is missing or out of date, print the times
#   scripts/web-deps.sh --print    print the path of the CMake file the web build includes
#   scripts/web-deps.sh --refresh-checks   rebuild all, rewriting scripts/web-deps/checks/ (see below)
# Each library lands in build/web-deps/<lib>-<debian version>/ (static .a, headers, pkg-config and
# CMake package files) and is rebuilt only when its Debian version or its recipe and flags change.
# build/web-deps/WebDeps.cmake points a CMake configure under emcmake at all of them.
set -euo pipefail
shopt -s inherit_errexit
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="${SPLAT_WEB_DEPS_DIR:-$ROOT/build/web-deps}"
JOBS="${SPLAT_JOBS:-$(nproc 2>/dev/null || echo 2)}"

REFRESH_CHECKS=""
case "${1:-}" in
  --print) echo "$OUT/WebDeps.cmake"; exit 0 ;;
  --refresh-checks) REFRESH_CHECKS=1 ;;
  "") ;;
  *) echo "usage: scripts/web-deps.sh [--print | --refresh-checks]" >&2; exit 2 ;;
esac

# Debian's emscripten runs on whichever node is installed; a node from outside Debian does not look in
# Debian's module folder, where emscripten's optimizer finds acorn.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Its sanity check (compiler and node versions, fixed by Debian's package) costs a fifth of a second on
# every call; configure steps call it hundreds of times.
export EMCC_SKIP_SANITY_CHECK=1

# The flags every library is compiled with; part of each library's cache key. The game compiles with
# exceptions (JS-based in this emscripten), so C++ libraries that catch (tinygltf through nlohmann-json)
# use the same model.
WEB_CFLAGS="-O2"
WEB_CXXFLAGS="-O2 -fexceptions"

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

# --- Debian packages and sources --------------------------------------------------------------------

ensure_packages() {
  local wanted=(emscripten node-acorn dpkg-dev cmake ninja-build make pkg-config xz-utils
                nlohmann-json3-dev libcli11-dev) missing=() p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  as_root apt-get update -q
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs a deb-src entry; add one for the release this machine runs when there is none.
ensure_deb_src() {
  if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    echo "Adding Debian source entries for $codename"
    as_root tee /etc/apt/sources.list.d/splat-deb-src.sources > /dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    as_root apt-get update -q
  elif ! apt-cache showsrc --only-source zlib > /dev/null 2>&1; then
    as_root apt-get update -q
  fi
}

# The newest version of a source package (the one apt-get source fetches).
source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

# The version of an installed binary package (for the header-only libraries copied from it).
installed_version() {
  dpkg-query -W -f='${Version}' "$1"
}

# Unpacks a source package (Debian's patches applied) into $OUT/src and prints the tree's path.
fetch_source() {
  local pkg="$1" version="$2"
  local dir="$OUT/src/$pkg"
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && apt-get source -q "$pkg=$version" > fetch.log 2>&1) || { cat "$dir/fetch.log" >&2; return 1; }
  find "$dir" -mindepth 1 -maxdepth 1 -type d
}

# --- Building -----------------------------------------------------------------------------------------

# Configures a CMake project under emcmake: cmake_configure SRC BUILD [-D...]
# Configure checks cost a second each here (every test program goes through emcc), and a library
# asks dozens to hundreds. Their answers for this emscripten and this library version are kept in
# scripts/web-deps/checks/<lib>.cmake and preloaded; any other combination runs every check and
# writes its answers to $OUT/checks/ (scripts/web-deps.sh --refresh-checks writes them in place).
cmake_configure() {
  local src="$1" build="$2" start answers="$ROOT/scripts/web-deps/checks/$LIB.cmake" seed=()
  shift 2
  start="$(now)"
  if [ -z "$REFRESH_CHECKS" ] && [ "$(head -n 1 "$answers" 2>/dev/null)" = "# checks $CHECKS_KEY" ]; then
    seed=(-C "$answers")
  fi
  emcmake cmake "${seed[@]}" -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$WEB_CFLAGS -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$WEB_CXXFLAGS -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  if [ ${#seed[@]} -eq 0 ]; then
    [ -n "$REFRESH_CHECKS" ] || answers="$OUT/checks/$LIB.cmake"
    save_check_answers "$build/CMakeCache.txt" "$answers"
  fi
  echo "configured in $(elapsed "$start")s${seed[*]:+ with known check answers}"
}

# Keeps the answers of a configure's checks: the internal cache entries holding a number or nothing.
save_check_answers() {
  mkdir -p "$(dirname "$2")"
  {
    echo "# checks $CHECKS_KEY"
    echo "# Configure-check answers for $LIB $VERSION under $EMCC_VERSION."
    echo "# Written by scripts/web-deps.sh; used only while that first line matches."
    sed -nE 's/^([A-Za-z0-9_]+):INTERNAL=([0-9]*)$/\1 \2/p' "$1" | { grep -v '^CMAKE_' || true; } |
      awk '{ printf "set(%s \"%s\" CACHE INTERNAL \"\")\n", $1, $2 }'
  } > "$2"
}

# emcmake configure + ninja build + install of a CMake project: cmake_build SRC BUILD PREFIX [-D...]
cmake_build() {
  local src="$1" build="$2" prefix="$3"
  shift 3
  cmake_configure "$src" "$build" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_FIND_ROOT_PATH="$DEP_PREFIXES" -DCMAKE_PREFIX_PATH="$DEP_PREFIXES" "$@"
  cmake --build "$build" -j "$JOBS"
  cmake --install "$build"
}

# Every library here is static, so a user links the private dependencies too: fold each installed
# pkg-config file's Requires.private and Libs.private into Requires and Libs (without threads).
fold_private_pc() {
  local pc
  for pc in "$1"/lib/pkgconfig/*.pc; do
    [ -f "$pc" ] || continue
    awk '/^Requires\.private:/ { sub(/^Requires\.private:/, ""); req = req " " $0; next }
         /^Libs\.private:/ { sub(/^Libs\.private:/, ""); libs = libs " " $0; next }
         { line[++n] = $0 }
         END {
           for (i = 1; i <= n; i++) {
             if (line[i] ~ /^Requires:/) { line[i] = line[i] req; req = "" }
             if (line[i] ~ /^Libs:/) { gsub(/-pthread/, "", libs); line[i] = line[i] libs }
             print line[i]
           }
           if (req != "") print "Requires:" req
         }' "$pc" > "$pc.tmp"
    mv "$pc.tmp" "$pc"
  done
}

# Writes a relocatable pkg-config file: write_pc PREFIX NAME VERSION CFLAGS LIBS [REQUIRES]
write_pc() {
  mkdir -p "$1/lib/pkgconfig"
  cat > "$1/lib/pkgconfig/$2.pc" <<EOF
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $2
Description: $2 built for WebAssembly
Version: $3
Requires: ${6:-}
Cflags: $4
Libs: $5
EOF
}

recipe_nlohmann_json() {  # header-only: Debian's installed headers and CMake package
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
}

recipe_cli11() {  # header-only: Debian's installed headers and CMake package
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/CLI "$PREFIX/include/"
  cp -r /usr/share/cmake/CLI11 "$PREFIX/share/cmake/"
}

recipe_stb() {  # only the two parts the game and tinygltf compile against
  mkdir -p "$PREFIX/include/stb" "$PREFIX/lib" "$BUILD"
  cp "$SRC"/*.h "$PREFIX/include/stb/"
  local part
  for part in stb_image stb_image_write; do
    cp "$SRC/$part.h" "$BUILD/$part.c"
    emcc $WEB_CFLAGS -DNDEBUG -D"${part^^}_IMPLEMENTATION" -c "$BUILD/$part.c" -o "$BUILD/$part.o"
  done
  emar rcs "$PREFIX/lib/libstb.a" "$BUILD/stb_image.o" "$BUILD/stb_image_write.o"
  write_pc "$PREFIX" stb "$VERSION" "-I\${includedir}/stb" "-L\${libdir} -lstb"
}

recipe_tinygltf() {
  cmake_build "$SRC" "$BUILD" "$PREFIX" -DBUILD_TESTING=OFF -DTINYGLTF_BUILD_LOADER_EXAMPLE=OFF \
    -DTINYGLTF_BUILD_GL_EXAMPLES=OFF -DTINYGLTF_BUILD_VALIDATOR_EXAMPLE=OFF
}

recipe_bullet() {  # the three libraries the game links; no demos, extras, Bullet 3 or soft bodies
  cmake_build_targets "$SRC" "$BUILD" BulletDynamics BulletCollision LinearMath -- \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=OFF -DINSTALL_CMAKE_FILES=OFF
  mkdir -p "$PREFIX/lib" "$PREFIX/include/bullet"
  local lib
  for lib in BulletDynamics BulletCollision LinearMath; do
    cp "$(find "$BUILD" -name "lib$lib.a" -print -quit)" "$PREFIX/lib/"
    (cd "$SRC/src" && find "$lib" -name '*.h' -exec cp --parents {} "$PREFIX/include/bullet/" \;)
  done
  cp "$SRC/src/btBulletDynamicsCommon.h" "$SRC/src/btBulletCollisionCommon.h" "$PREFIX/include/bullet/"
  write_pc "$PREFIX" bullet "$VERSION" "-I\${includedir}/bullet" \
    "-L\${libdir} -lBulletDynamics -lBulletCollision -lLinearMath"
}

# Configures a CMake project and builds only the named targets: ... SRC BUILD TARGET... -- [-D...]
cmake_build_targets() {
  local src="$1" build="$2" targets=()
  shift 2
  while [ "$1" != "--" ]; do targets+=("$1"); shift; done
  shift
  cmake_configure "$src" "$build" "$@"
  cmake --build "$build" -j "$JOBS" --target "${targets[@]}"
}

recipe_freetype() {  # fonts come as plain TrueType/OpenType files: no zlib, bzip2, png or brotli
  cmake_build "$SRC" "$BUILD" "$PREFIX" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# Shaping on its own Unicode functions: no glib, icu, cairo or freetype helpers. The game is single
# threaded and emscripten without pthreads has no mutexes: no locking either.
recipe_harfbuzz() {
  cmake_build "$SRC" "$BUILD" "$PREFIX" -DCMAKE_CXX_FLAGS="-DHB_NO_MT" \
    -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON -DHB_HAVE_FREETYPE=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GRAPHITE2=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_INTROSPECTION=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
  [ -f "$PREFIX/lib/pkgconfig/harfbuzz.pc" ] ||
    write_pc "$PREFIX" harfbuzz "${VERSION%%+*}" "-I\${includedir}/harfbuzz" "-L\${libdir} -lharfbuzz"
}

recipe_fribidi() {  # autotools; only the library. Its check answers are an autoconf cache file.
  local answers="$ROOT/scripts/web-deps/checks/$LIB.cache" start
  start="$(now)"
  mkdir -p "$BUILD"
  [ -z "$REFRESH_CHECKS" ] && [ "$(head -n 1 "$answers" 2>/dev/null)" = "# checks $CHECKS_KEY" ] &&
    cp "$answers" "$BUILD/config.cache"
  (cd "$BUILD" && emconfigure "$SRC/configure" --host=wasm32-unknown-none --prefix="$PREFIX" \
    --cache-file=config.cache --enable-static --disable-shared --disable-dependency-tracking \
    CFLAGS="$WEB_CFLAGS -DNDEBUG" > configure.log 2>&1) || { cat "$BUILD/configure.log"; return 1; }
  if ! cmp -s <(tail -n +2 "$answers" 2>/dev/null) "$BUILD/config.cache"; then
    [ -n "$REFRESH_CHECKS" ] || answers="$OUT/checks/$LIB.cache"
    mkdir -p "$(dirname "$answers")"
    { echo "# checks $CHECKS_KEY"; grep -v '^# checks ' "$BUILD/config.cache"; } > "$answers"
  fi
  echo "configured in $(elapsed "$start")s"
  emmake make -C "$BUILD/lib" -j "$JOBS" install
  emmake make -C "$BUILD" install-pkgconfigDATA
  rm -f "$PREFIX"/lib/*.la
}

# CMake reads a type's size out of the compiled test program, which here is JavaScript with the data in
# a separate .wasm file: give wasm32's sizes up front.
WASM32_TYPE_SIZES=(-DHAVE_INT16_SIZE=TRUE -DINT16_SIZE=2 -DHAVE_UINT16_SIZE=TRUE -DUINT16_SIZE=2
  -DHAVE_U_INT16_SIZE=TRUE -DU_INT16_SIZE=2 -DHAVE_INT32_SIZE=TRUE -DINT32_SIZE=4
  -DHAVE_UINT32_SIZE=TRUE -DUINT32_SIZE=4 -DHAVE_U_INT32_SIZE=TRUE -DU_INT32_SIZE=4
  -DHAVE_INT64_SIZE=TRUE -DINT64_SIZE=8 -DHAVE_SHORT_SIZE=TRUE -DSHORT_SIZE=2 -DHAVE_INT_SIZE=TRUE
  -DINT_SIZE=4 -DHAVE_LONG_SIZE=TRUE -DLONG_SIZE=4 -DHAVE_LONG_LONG_SIZE=TRUE -DLONG_LONG_SIZE=8)

recipe_ogg() {
  cmake_build "$SRC" "$BUILD" "$PREFIX" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${WASM32_TYPE_SIZES[@]}"
}

recipe_vorbis() {
  cmake_build "$SRC" "$BUILD" "$PREFIX" -DBUILD_TESTING=OFF
}


# lib        source package (or "installed:<binary package>")   dependencies
LIBS=(
  "nlohmann-json installed:nlohmann-json3-dev"
  "cli11       installed:libcli11-dev"
  "stb         libstb"
  "tinygltf    tinygltf nlohmann-json stb"
  "bullet      bullet"
  "freetype    freetype"
  "harfbuzz    harfbuzz"
  "fribidi     fribidi"
  "ogg         libogg"
  "vorbis      libvorbis ogg"
)

lib_field() {  # lib_field NAME FIRST [COUNT]: fields of NAME's row (0 name, 1 source, 2.. dependencies)
  local row
  for row in "${LIBS[@]}"; do
    read -r -a f <<< "$row"
    [ "${f[0]}" = "$1" ] && { echo "${f[*]:$2:${3:-99}}"; return 0; }
  done
  return 1
}

# Resolves each library's version, prefix and cache key (dependencies' keys included) up front.
declare -A VERSION_OF PREFIX_OF KEY_OF CHECKS_KEY_OF
resolve() {
  local row name src version key checks dep
  EMCC_VERSION="$(emcc --version | sed -n 1p)"
  for row in "${LIBS[@]}"; do
    read -r -a f <<< "$row"
    name="${f[0]}" src="${f[1]}"
    if [[ "$src" == installed:* ]]; then version="$(installed_version "${src#installed:}")"
    else version="$(source_version "$src")"; fi
    [ -n "$version" ] || { echo "No Debian version found for $src" >&2; exit 1; }
    VERSION_OF[$name]="$version"
    PREFIX_OF[$name]="$OUT/$name-${version//:/_}"
    # What the configure checks depend on: the compiler, the source and the options given.
    checks="$version|$WEB_CFLAGS|$WEB_CXXFLAGS|$EMCC_VERSION|$(declare -f "recipe_${name//-/_}")$(declare -p WASM32_TYPE_SIZES)"
    CHECKS_KEY_OF[$name]="$(printf '%s' "$checks" | sha256sum | cut -c1-16)"
    key="$checks|$OUT|$(declare -f write_pc fold_private_pc cmake_configure save_check_answers cmake_build cmake_build_targets)"
    for dep in "${f[@]:2}"; do key+="|${KEY_OF[$dep]}"; done
    KEY_OF[$name]="$(printf '%s' "$key" | sha256sum | cut -c1-16)"
  done
}

up_to_date() { [ -z "$REFRESH_CHECKS" ] && [ "$(cat "${PREFIX_OF[$1]}/.stamp" 2>/dev/null)" = "${KEY_OF[$1]}" ]; }

# Builds one library into its prefix; the log goes to $OUT/logs/NAME.log.
build_lib() {
  local name="$1" src deps dep start
  up_to_date "$name" && return 0
  start="$(now)"
  src="$(lib_field "$name" 1 1)" deps="$(lib_field "$name" 2)"
  VERSION="${VERSION_OF[$name]}" PREFIX="${PREFIX_OF[$name]}" BUILD="$OUT/build/$name" DEP_PREFIXES=""
  LIB="$name" CHECKS_KEY="${CHECKS_KEY_OF[$name]}"
  for dep in $deps; do DEP_PREFIXES+="${DEP_PREFIXES:+;}${PREFIX_OF[$dep]}"; done
  export PKG_CONFIG_PATH="" EM_PKG_CONFIG_PATH=""
  for dep in $deps; do EM_PKG_CONFIG_PATH+="${EM_PKG_CONFIG_PATH:+:}${PREFIX_OF[$dep]}/lib/pkgconfig"; done
  rm -rf "$OUT/$name"-* "$BUILD"
  mkdir -p "$OUT/logs"
  # In the background so that set -e holds inside (it is off in a command whose status is tested).
  (
    set -e
    SRC=""
    [[ "$src" == installed:* ]] || SRC="$(fetch_source "$src" "$VERSION")"
    "recipe_${name//-/_}"
    fold_private_pc "$PREFIX"
  ) > "$OUT/logs/$name.log" 2>&1 &
  if ! wait $!; then
    echo "FAILED $name ${VERSION} (log: $OUT/logs/$name.log)" >&2
    tail -n 30 "$OUT/logs/$name.log" >&2
    return 1
  fi
  echo "${KEY_OF[$name]}" > "$PREFIX/.stamp"
  rm -rf "$BUILD" "$OUT/src/$src"
  printf '  built %-14s %-32s %6ss\n' "$name" "$VERSION" "$(elapsed "$start")"
}

# Builds a chain of libraries in order (each after its dependencies).
build_chain() {
  local name
  for name in "$@"; do build_lib "$name"; done
}

write_cmake_file() {
  local name file="$OUT/WebDeps.cmake"
  {
    echo "# Generated by scripts/web-deps.sh: the WebAssembly builds of the game's libraries."
    echo "# Include it (CMAKE_PROJECT_INCLUDE or include()) in a configure under emcmake."
    for name in $(printf '%s\n' "${LIBS[@]}" | awk '{ print $1 }'); do
      local var="SPLAT_WEB_${name^^}_PREFIX"
      echo "set(${var//-/_} \"${PREFIX_OF[$name]}\")"
      echo "list(APPEND CMAKE_FIND_ROOT_PATH \"${PREFIX_OF[$name]}\")"
      echo "list(APPEND CMAKE_PREFIX_PATH \"${PREFIX_OF[$name]}\")"
      [ -d "${PREFIX_OF[$name]}/lib/pkgconfig" ] &&
        echo "set(ENV{PKG_CONFIG_PATH} \"${PREFIX_OF[$name]}/lib/pkgconfig:\$ENV{PKG_CONFIG_PATH}\")"
      # A package's folder named outright: emscripten's sysroot has an SDL2 package of its own (a
      # port it would download), which the search would otherwise find first.
      local config
      for config in "${PREFIX_OF[$name]}"/{lib,share}/cmake/*/; do
        [ -d "$config" ] || continue
        config="${config%/}"
        echo "set(${config##*/}_DIR \"$config\" CACHE PATH \"\" FORCE)"
      done
    done
    cat <<EOF
# The game links stb by its bare name (Debian's libstb on the desktop).
if(NOT TARGET stb)
  add_library(stb STATIC IMPORTED GLOBAL)
  set_target_properties(stb PROPERTIES IMPORTED_LOCATION "\${SPLAT_WEB_STB_PREFIX}/lib/libstb.a"
                        INTERFACE_INCLUDE_DIRECTORIES "\${SPLAT_WEB_STB_PREFIX}/include")
endif()
# OpenAL is emscripten's own (Web Audio); its FindOpenAL sets OPENAL_LIBRARY but makes no target.
if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
  set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")
endif()
# WebGL is emscripten's own GL library, always linked (the page's link flags pick WebGL 2); its
# FindOpenGL makes no target either.
if(NOT TARGET OpenGL::OpenGL)
  add_library(OpenGL::OpenGL INTERFACE IMPORTED GLOBAL)
endif()
EOF
  } > "$file.tmp"
  mv "$file.tmp" "$file"
}

# Links a program against every library the way the game's modules find them, and runs it under node.
check_libraries() {
  local build="$OUT/check" key start
  key="$(printf '%s ' "${KEY_OF[@]}" "$(declare -f check_libraries)" | cat - "$ROOT"/scripts/web-deps/*.* | sha256sum | cut -c1-16)"
  [ "$(cat "$build/.stamp" 2>/dev/null)" = "$key" ] && return 0
  start="$(now)"
  rm -rf "$build"
  if ! { emcmake cmake -S "$ROOT/scripts/web-deps" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= \
           -DCMAKE_PROJECT_INCLUDE="$OUT/WebDeps.cmake" && cmake --build "$build"; } > "$OUT/logs/check.log" 2>&1; then
    tail -n 30 "$OUT/logs/check.log" >&2
    echo "The web libraries do not link (log: $OUT/logs/check.log)" >&2
    return 1
  fi
  # This emscripten's loader fetches the .wasm whenever fetch exists, which node's does not do for paths.
  if ! node --no-experimental-fetch "$build/web_deps_check.js" > "$OUT/logs/check-run.log" 2>&1; then
    cut -c1-300 "$OUT/logs/check-run.log" | tail -n 20 >&2
    echo "The web libraries do not work (log: $OUT/logs/check-run.log)" >&2
    return 1
  fi
  sed 's/^/    /' "$OUT/logs/check-run.log"
  echo "$key" > "$build/.stamp"
  echo "  checked all libraries: linked and ran under node in $(elapsed "$start")s"
}

main() {
  local start
  start="$(now)"
  mkdir -p "$OUT"
  ensure_packages
  ensure_deb_src
  resolve
  local stale=() row name
  for row in "${LIBS[@]}"; do
    name="${row%% *}"
    up_to_date "$name" || stale+=("$name")
  done
  if [ ${#stale[@]} -gt 0 ]; then
    echo "Building for WebAssembly (${JOBS} jobs): ${stale[*]}"
    # Independent chains run side by side: a configure step's serial compiler checks overlap another
    # library's compiles.
    local pids=() failed=0 pid
    build_chain nlohmann-json cli11 stb tinygltf & pids+=($!)
    build_chain ogg vorbis & pids+=($!)
    build_chain harfbuzz & pids+=($!)
    build_chain bullet & pids+=($!)
    build_chain freetype fribidi & pids+=($!)
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    [ "$failed" -eq 0 ] || { echo "Web libraries failed to build" >&2; exit 1; }
  fi
  write_cmake_file
  check_libraries
  echo "Web libraries ready in $(elapsed "$start")s: $OUT/WebDeps.cmake"
}

main "$@"
