/*
 * Memoises the GBK form of each UTF-8 program text in a process-wide map guarded by a mutex. The
 * returned reference stays valid because std::map never moves its entries.
 */
#include <map>
#include <mutex>
#include <stdexcept>

#include "model/gbk.h"

namespace fw {

const std::string& Gbk(std::string_view utf8) {
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(utf8);
    if (it == cache.end()) {
        auto converted = Utf8ToGbk(utf8);
        if (!converted) {
            // A program text with no GBK form is treated as a coding error: the call throws
            // instead of caching anything.
            throw std::logic_error("program text has no GBK form: " + std::string(utf8));
        }
        it = cache.emplace(std::string(utf8), std::move(*converted)).first;
    }
    return it->second;
}

}  // namespace fw
