#pragma once
// A broken invariant must stop the fuzzer with a readable reason, in every build type.

#include <cstdio>
#include <cstdlib>

#define FW_FUZZ_CHECK(condition)                                                        \
    do {                                                                                \
        if (!(condition)) {                                                             \
            std::fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, __LINE__, \
                         #condition);                                                   \
            std::abort();                                                               \
        }                                                                               \
    } while (false)
