# checks 40f66634d76fafa0
# Configure-check answers for tinygltf 2.7.0+dfsg-2 under emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ().
# Written by scripts/web-deps.sh; used only while that first line matches.
