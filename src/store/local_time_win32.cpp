/*
 * Does the same through localtime_s, whose arguments come in the opposite order to those of
 * localtime_r.
 */
#include "store/local_time.h"

namespace fw {

std::tm LocalTimeOf(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}

}  // namespace fw
