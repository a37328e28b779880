#pragma once
// What the settings are called wherever they are kept (the Linux file, the Windows registry),
// and the messages that name them.

#include <string>

namespace fw::settings {

// Directly under the root: HKEY_CURRENT_USER on Windows, the file's top level on Linux.
inline constexpr const char* kKey = "\\ZNTV1.0_writereg";
inline constexpr const char* kPortValue = "temp1";
inline constexpr const char* kLanguageValue = "temp2";
inline constexpr const char* kAccessCodeValue = "temp4";
inline constexpr const char* kDefaultPort = "COM1";
inline constexpr const char* kDefaultAccessCode = "402917";

inline std::string InvalidDataType(const std::string& value) {
    return "Invalid data type for '" + value + "'";
}
inline std::string FailedToSetData(const std::string& value) {
    return "Failed to set data for '" + value + "'";
}

}  // namespace fw::settings
