/*
 * Fills a caller-owned std::tm through POSIX localtime_r, so concurrent callers share no buffer.
 */
#include "store/local_time.h"

namespace fw {

std::tm LocalTimeOf(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

}  // namespace fw
