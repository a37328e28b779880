#pragma once
// Paths are UTF-8 text throughout the program. A std::filesystem::path made from a plain string
// would read it in the system's code page on Windows; these read and give UTF-8 everywhere (on
// Linux they change nothing).

#include <filesystem>
#include <string>

namespace fw {

inline std::filesystem::path Utf8Path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8String(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace fw
