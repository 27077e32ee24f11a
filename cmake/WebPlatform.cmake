# The browser build (WebAssembly + WebGL 2 through emscripten): configured by the "web" preset, which
# scripts/web.sh runs after scripts/web-deps.sh has built the third-party libraries.
#
# - Every library (Bullet, FreeType, HarfBuzz, FriBiDi, ogg/vorbis, stb, tinygltf, the header-only
#   ones) is found through SPLAT_WEB_DEPS_FILE, by pkg-config or its CMake package, as on the desktop.
# - cmake/web/include holds what emscripten's sysroot lacks: <coroutine> over <experimental/coroutine>,
#   the GL core header name over GLES 3 and the OpenAL extension names.
set(SPLAT_WEB_DEPS_FILE "${CMAKE_SOURCE_DIR}/build/web-deps/WebDeps.cmake" CACHE FILEPATH
    "The CMake file scripts/web-deps.sh writes: where each WebAssembly library was installed")
if(NOT EXISTS "${SPLAT_WEB_DEPS_FILE}")
  message(FATAL_ERROR "${SPLAT_WEB_DEPS_FILE} is missing: run scripts/web-deps.sh (scripts/web.sh does)")
endif()
include("${SPLAT_WEB_DEPS_FILE}")
# Every library is static, so each pkg-config answer must name the libraries it needs in turn
# (vorbisfile's vorbis and ogg): pkg-config runs with --static. A page has no threads, so -pthread
# (HarfBuzz's private flags) is left out: it would link the whole page for shared memory.
find_program(splat_host_pkg_config pkg-config REQUIRED)
set(splat_pkg_config "${CMAKE_BINARY_DIR}/pkg-config-static")
file(WRITE "${splat_pkg_config}" "#!/usr/bin/env bash\n"
     "out=\"$(\"${splat_host_pkg_config}\" --static \"$@\")\" || exit $?\n"
     "[ -z \"$out\" ] || printf '%s\\n' \"$\{out//-pthread/}\"\n")
file(CHMOD "${splat_pkg_config}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
set(PKG_CONFIG_EXECUTABLE "${splat_pkg_config}" CACHE FILEPATH "pkg-config for static WebAssembly libraries" FORCE)

# Exceptions are caught in the content loaders (bad JSON, bad numbers), so they stay on.
# clang 14 also warns of class/struct mismatches in forward declarations, which mean nothing here.
add_compile_options(-fexceptions "$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine;-Wno-mismatched-tags>")
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")

# Packages emscripten's runtime provides, answered without a search.
set(splat_redirects "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}")  # searched first by find_package
function(splat_web_package NAME)
  string(TOLOWER "${NAME}" name)
  file(WRITE "${splat_redirects}/${name}-config.cmake" "# provided by cmake/WebPlatform.cmake\n")
endfunction()

# WebGL 2 and emscripten's OpenAL over Web Audio are part of emscripten's runtime (WebDeps.cmake may
# have named them already).
if(NOT TARGET OpenGL::OpenGL)
  add_library(splat_web_gl INTERFACE)
  add_library(OpenGL::OpenGL ALIAS splat_web_gl)
endif()
if(NOT TARGET OpenAL::OpenAL)
  add_library(splat_web_openal INTERFACE)
  target_link_libraries(splat_web_openal INTERFACE openal)
  add_library(OpenAL::OpenAL ALIAS splat_web_openal)
endif()
splat_web_package(OpenGL)
splat_web_package(OpenAL)
# No threads in the page (a static file server cannot send the headers shared memory needs).
if(NOT TARGET Threads::Threads)
  add_library(splat_web_threads INTERFACE)
  add_library(Threads::Threads ALIAS splat_web_threads)
endif()
splat_web_package(Threads)
