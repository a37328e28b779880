#pragma once
// The per-user settings: a small file under $XDG_CONFIG_HOME (default ~/.config) holding the key
// "\ZNTV1.0_writereg" with the values "temp1" (string: port name), "temp2" (32-bit integer: the
// last language chosen) and "temp4" (string: the stored access code). Written atomically.
// On Windows the same key, values and types live in the registry under HKEY_CURRENT_USER, and
// `filePath` names the key there (tests use a key of their own).

#include <string>
#include <vector>

namespace fw {

class SettingsStore {
  public:
    // `filePath` empty: the default file of the user.
    explicit SettingsStore(std::string filePath = {});
    static std::string DefaultFilePath();

    // Each returns the messages to show the user, in order ("Invalid data type for '%s'",
    // "Failed to set data for '%s'", a file that cannot be parsed); empty when all went well.
    std::vector<std::string> LoadAtStart();
    std::vector<std::string> SavePortName(const std::string& name);
    std::vector<std::string> SaveLanguage(bool english);

    const std::string& PortName() const { return portName_; }
    const std::string& StoredAccessCode() const { return storedAccessCode_; }
    const std::string& FilePath() const { return filePath_; }

  private:
    std::string filePath_;
    std::string portName_;
    std::string storedAccessCode_;
};

// Its own inverse on texts of digits: each digit d becomes 9 - d ("402917" gives "597082");
// other characters stay as they are.
std::string ScrambleAccessCode(const std::string& code);

}  // namespace fw
