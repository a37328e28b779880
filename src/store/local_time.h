#pragma once
// The local time of a moment, for names and log lines the user reads (the C library's thread-safe
// form differs between systems).

#include <ctime>

namespace fw {

std::tm LocalTimeOf(std::time_t when);

}  // namespace fw
