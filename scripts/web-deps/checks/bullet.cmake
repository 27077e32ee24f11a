# checks 43fb0ba800bb8e55
# Configure-check answers for bullet 3.24+dfsg-2 under emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ().
# Written by scripts/web-deps.sh; used only while that first line matches.
