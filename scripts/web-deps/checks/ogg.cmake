# checks f071d9f27083ea1c
# Configure-check answers for ogg 1.3.5-3 under emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ().
# Written by scripts/web-deps.sh; used only while that first line matches.
set(HAVE_STDDEF_H "1" CACHE INTERNAL "")
set(HAVE_STDINT_H "1" CACHE INTERNAL "")
set(HAVE_SYS_TYPES_H "1" CACHE INTERNAL "")
set(INCLUDE_INTTYPES_H "1" CACHE INTERNAL "")
set(INCLUDE_STDINT_H "1" CACHE INTERNAL "")
set(INCLUDE_SYS_TYPES_H "1" CACHE INTERNAL "")
