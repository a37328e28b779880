#pragma once
// The two messages shown when a committed text that should be a number is none.

#include <string>
#include <string_view>

namespace fw {

inline std::string NotAFloatMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

inline std::string NotAnIntegerMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

}  // namespace fw
