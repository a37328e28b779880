#pragma once
// A broken invariant must stop the fuzzer with a readable reason, in every build type.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/language.h"

#define FW_FUZZ_CHECK(condition)                                                        \
    do {                                                                                \
        if (!(condition)) {                                                             \
            std::fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, __LINE__, \
                         #condition);                                                   \
            std::abort();                                                               \
        }                                                                               \
    } while (false)

namespace fw {
// Targets spend the first input byte on the language in force: bit 0 set is English.
inline Language FuzzLanguage(uint8_t first) {
    return (first & 1) != 0 ? Language::English : Language::Chinese;
}
}  // namespace fw
