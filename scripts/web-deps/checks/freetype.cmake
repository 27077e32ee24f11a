# checks 9b8bcec8adfefe46
# Configure-check answers for freetype 2.12.1+dfsg-5+deb12u4 under emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ().
# Written by scripts/web-deps.sh; used only while that first line matches.
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
