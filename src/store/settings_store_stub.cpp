// Placeholder until the settings store lands: keeps everything in memory.
#include "store/settings_store.h"

namespace fw {
SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {}
std::string SettingsStore::DefaultFilePath() {
    return {};
}
std::vector<std::string> SettingsStore::LoadAtStart() {
    portName_ = "COM1";
    return {};
}
std::vector<std::string> SettingsStore::SavePortName(const std::string& name) {
    portName_ = name;
    return {};
}
std::vector<std::string> SettingsStore::SaveLanguage(bool) {
    return {};
}
std::string ScrambleAccessCode(const std::string& code) {
    return code;
}
}  // namespace fw
