#pragma once
#include <cstdio>
#include <cstdlib>

/// Programming errors stop the program with a message; bad data never reaches an assert.
#define SPLAT_ASSERT(cond, msg)                                                                        \
    do {                                                                                               \
        if (!(cond)) {                                                                                 \
            std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", __FILE__, __LINE__, #cond, msg); \
            std::abort();                                                                              \
        }                                                                                              \
    } while (0)
