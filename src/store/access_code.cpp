/*
 * Maps each digit d to 9 minus d and keeps other characters, so applying it twice gives the code
 * back, e.g. "0429" becomes "9570".
 */
#include "store/settings_store.h"

namespace fw {

std::string ScrambleAccessCode(const std::string& code) {
    std::string out = code;
    for (char& c : out) {
        if (c >= '0' && c <= '9')
            c = static_cast<char>('9' - (c - '0'));
    }
    return out;
}

}  // namespace fw
