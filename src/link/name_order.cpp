/*
 * Sorts names alphabetically, comparing each character lowercased; the sort is stable, so names
 * equal apart from case keep their order.
 */
#include <algorithm>
#include <cctype>

#include "link/serial_devices.h"

namespace fw {

void SortIgnoringCase(std::vector<std::string>& names) {
    // Taking unsigned char keeps negative char values away from std::tolower.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](char x, char y) { return lower(x) < lower(y); });
    });
}

}  // namespace fw
