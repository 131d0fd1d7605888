#pragma once

#include <cstdio>
#include <cstdlib>

// A property that a fuzz target checks beyond "does not crash": a violation aborts, so libFuzzer
// keeps the input as it keeps a crash.
#define ZD_FUZZ_CHECK(condition)                                                                    \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)
