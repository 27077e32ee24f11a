# checks f4f25206516ac14b
# Configure-check answers for harfbuzz 6.0.0+dfsg-3 under emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ().
# Written by scripts/web-deps.sh; used only while that first line matches.
set(COMPILER_SUPPORTS_CXX11 "1" CACHE INTERNAL "")
set(CXX_SUPPORTS_FLAG_BSYMB_FUNCS "1" CACHE INTERNAL "")
set(HAVE_ATEXIT "1" CACHE INTERNAL "")
set(HAVE_GETPAGESIZE "1" CACHE INTERNAL "")
set(HAVE_ISATTY "1" CACHE INTERNAL "")
set(HAVE_MMAP "1" CACHE INTERNAL "")
set(HAVE_MPROTECT "1" CACHE INTERNAL "")
set(HAVE_STDBOOL_H "1" CACHE INTERNAL "")
set(HAVE_SYSCONF "1" CACHE INTERNAL "")
set(HAVE_SYS_MMAN_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
