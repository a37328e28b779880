// The settings in the registry, where a Windows user expects them: HKEY_CURRENT_USER, the key
// "\ZNTV1.0_writereg" (the backslash says it hangs directly under the root), the values "temp1"
// (REG_SZ: port name), "temp2" (REG_DWORD: the last language chosen) and "temp4" (REG_SZ: the
// stored access code). Each value is written on its own, as the registry works.
#include <variant>

#include "store/settings_file.h"
#include "store/settings_names.h"
#include "store/settings_store.h"
#include "store/win32_files.h"

namespace fw {
namespace {

using namespace settings;

// The registry's own spelling of the key: a path below the root, without the backslash.
const std::string kKeyPath = std::string(kKey).substr(1);

std::string KeyName(const std::string& path) {
    return "HKEY_CURRENT_USER\\" + path;
}

class RegistryKey {
  public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (key_ != nullptr)
            RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    LSTATUS Open(const std::string& path) {
        return RegOpenKeyExW(HKEY_CURRENT_USER, win32::Widen(path).c_str(), 0, KEY_READ, &key_);
    }
    LSTATUS Create(const std::string& path) {
        return RegCreateKeyExW(HKEY_CURRENT_USER, win32::Widen(path).c_str(), 0, nullptr,
                               REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key_,
                               nullptr);
    }
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

LSTATUS SetValue(HKEY key, const std::string& name, const SettingValue& data) {
    const std::wstring wideName = win32::Widen(name);
    if (const auto* text = std::get_if<std::string>(&data)) {
        // REG_SZ is kept with its terminating NUL.
        const std::wstring wide = win32::Widen(*text);
        return RegSetValueExW(key, wideName.c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(wide.c_str()),
                              static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    }
    const DWORD number = std::get<std::uint32_t>(data);
    return RegSetValueExW(key, wideName.c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&number), sizeof number);
}

// A string value: ERROR_FILE_NOT_FOUND when missing, ERROR_INVALID_DATATYPE when not a string.
LSTATUS GetString(HKEY key, const std::string& name, std::string& out) {
    const std::wstring wideName = win32::Widen(name);
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, wideName.c_str(), nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS)
        return status;
    if (type != REG_SZ)
        return ERROR_INVALID_DATATYPE;
    std::wstring wide(size / sizeof(wchar_t) + 1, L'\0');
    status = RegQueryValueExW(key, wideName.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(wide.data()), &size);
    if (status != ERROR_SUCCESS)
        return status;
    wide.resize(size / sizeof(wchar_t));
    while (!wide.empty() && wide.back() == L'\0')
        wide.pop_back();
    out = win32::Narrow(wide);
    return ERROR_SUCCESS;
}

// Writes the values in order; the messages name the first value not stored.
std::vector<std::string> SetValues(
    const std::string& path, const std::vector<std::pair<std::string, SettingValue>>& values) {
    RegistryKey key;
    LSTATUS status = key.Create(path);
    for (const auto& [name, data] : values) {
        if (status == ERROR_SUCCESS)
            status = SetValue(key.get(), name, data);
        if (status != ERROR_SUCCESS) {
            return {FailedToSetData(name), "The settings key '" + KeyName(path) +
                                               "' could not be written (" +
                                               win32::ErrorText(static_cast<DWORD>(status)) +
                                               "); the settings stored before are unchanged."};
        }
    }
    return {};
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath)
    : filePath_(filePath.empty() ? kKeyPath : std::move(filePath)) {}

std::string SettingsStore::DefaultFilePath() {
    return kKeyPath;
}

std::vector<std::string> SettingsStore::LoadAtStart() {
    portName_.clear();
    storedAccessCode_.clear();
    RegistryKey key;
    const LSTATUS status = key.Open(filePath_);
    if (status == ERROR_SUCCESS) {
        // An existing key is read as it stands: missing values stay empty and nothing is written.
        // The language (temp2) is not read: every start is in Chinese.
        const std::pair<const char*, std::string*> reads[] = {
            {kPortValue, &portName_},
            {kAccessCodeValue, &storedAccessCode_},
        };
        for (const auto& [value, target] : reads) {
            const LSTATUS read = GetString(key.get(), value, *target);
            if (read == ERROR_FILE_NOT_FOUND)
                continue;
            if (read != ERROR_SUCCESS)
                return {InvalidDataType(value)};
        }
        return {};
    }
    if (status != ERROR_FILE_NOT_FOUND) {
        return {"The settings key '" + KeyName(filePath_) + "' cannot be read (" +
                win32::ErrorText(static_cast<DWORD>(status)) + ")."};
    }
    // First start. The session runs with the defaults even when they cannot be stored.
    portName_ = kDefaultPort;
    storedAccessCode_ = ScrambleAccessCode(kDefaultAccessCode);
    return SetValues(filePath_, {{kLanguageValue, std::uint32_t{0}},
                                 {kPortValue, std::string(kDefaultPort)},
                                 {kAccessCodeValue, storedAccessCode_}});
}

std::vector<std::string> SettingsStore::SavePortName(const std::string& name) {
    // The chosen port is used for this session even when it cannot be stored.
    portName_ = name;
    return SetValues(filePath_, {{kPortValue, name}});
}

std::vector<std::string> SettingsStore::SaveLanguage(bool english) {
    return SetValues(filePath_, {{kLanguageValue, std::uint32_t{english ? 1u : 0u}}});
}

}  // namespace fw
