#include "store/settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "store/settings_file.h"
#include "store/atomic_file.h"
#include "store/settings_names.h"

namespace fw {
namespace {

using namespace settings;

// Far more than the file ever holds; a larger file is not ours.
constexpr std::size_t kFileLimit = 64 * 1024;

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    // No HOME: ask the user database, as a login would.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return ".";
}

// Why the file cannot be used, worded to sit inside the settings message; a missing file is
// simply not there yet.
std::string ProblemText(const FileContents& file) {
    using Problem = FileContents::Problem;
    switch (file.problem) {
    case Problem::None:
    case Problem::Missing:
        return {};
    case Problem::Directory:
        return "it is a directory";
    case Problem::NotRegular:
        return "it is not a regular file";
    case Problem::TooLarge:
        return "it is larger than " + std::to_string(kFileLimit) + " bytes";
    case Problem::System:
        break;
    }
    return file.reason;
}

// The file as found: its values, or why it cannot be used.
struct StoredSettings {
    bool usable = true;
    SettingsDocument document;
    std::string problem;  // the message for an unusable file
};

StoredSettings ReadStored(const std::string& path) {
    StoredSettings stored;
    const FileContents file = ReadWholeFile(path, kFileLimit);
    std::string reason = file.ok ? std::string() : ProblemText(file);
    if (file.ok) {
        ParsedSettings parsed = ParseSettings(file.bytes);
        stored.document = std::move(parsed.document);
        reason = parsed.error;
    }
    if (!reason.empty()) {
        stored.usable = false;
        stored.problem = "The settings file '" + path + "' cannot be used (" + reason +
                         "). It is left unchanged and no settings are stored until it is "
                         "corrected or removed.";
    }
    return stored;
}

// Writes `document`; on failure the messages name `firstValue`, the first value not stored.
std::vector<std::string> WriteStored(const std::string& path, const SettingsDocument& document,
                                     const std::string& firstValue) {
    // The file may hold the access code: a new one is private to the user.
    const std::optional<std::string> error = WriteFileAtomically(
        path, FormatSettings(document), WriteOptions{.createFolders = true, .newFileMode = 0600});
    if (!error)
        return {};
    return {FailedToSetData(firstValue), "The settings file '" + path + "' could not be written (" +
                                             *error +
                                             "); the settings stored before are unchanged."};
}

// Re-reads the file, sets one value and writes it back, keeping everything else in it. A file
// that cannot be read is never overwritten: it may hold what the user wants to keep.
std::vector<std::string> SaveValue(const std::string& path, const std::string& value,
                                   SettingValue data) {
    StoredSettings stored = ReadStored(path);
    if (!stored.usable)
        return {FailedToSetData(value), stored.problem};
    stored.document.Set(kKey, value, std::move(data));
    return WriteStored(path, stored.document, value);
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath)
    : filePath_(filePath.empty() ? DefaultFilePath() : std::move(filePath)) {}

std::string SettingsStore::DefaultFilePath() {
    // A relative XDG_CONFIG_HOME is to be ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder =
        config != nullptr && config[0] == '/' ? std::string(config) : HomeFolder() + "/.config";
    return folder + "/freqwriter/settings.conf";
}

std::vector<std::string> SettingsStore::LoadAtStart() {
    portName_.clear();
    storedAccessCode_.clear();
    const StoredSettings stored = ReadStored(filePath_);
    if (!stored.usable)
        return {stored.problem};

    if (stored.document.FindKey(kKey) != nullptr) {
        // An existing key is read as it stands: missing values stay empty and nothing is written.
        // The language (temp2) is not read: every start is in Chinese.
        const std::pair<const char*, std::string*> reads[] = {
            {kPortValue, &portName_},
            {kAccessCodeValue, &storedAccessCode_},
        };
        for (const auto& [value, target] : reads) {
            const SettingValue* data = stored.document.Find(kKey, value);
            if (data == nullptr)
                continue;
            const auto* text = std::get_if<std::string>(data);
            // The values after a failed read keep their initial empty state.
            if (text == nullptr)
                return {InvalidDataType(value)};
            *target = *text;
        }
        return {};
    }

    // First start: all three values in one write, so an interrupted start never leaves a key
    // with some values missing (which a later start would not repair).
    SettingsDocument document = stored.document;
    document.Set(kKey, kLanguageValue, std::uint32_t{0});
    document.Set(kKey, kPortValue, std::string(kDefaultPort));
    document.Set(kKey, kAccessCodeValue, ScrambleAccessCode(kDefaultAccessCode));
    // The session runs with the defaults even when they cannot be stored.
    portName_ = kDefaultPort;
    storedAccessCode_ = ScrambleAccessCode(kDefaultAccessCode);
    return WriteStored(filePath_, document, kLanguageValue);
}

std::vector<std::string> SettingsStore::SavePortName(const std::string& name) {
    // The chosen port is used for this session even when it cannot be stored.
    portName_ = name;
    return SaveValue(filePath_, kPortValue, name);
}

std::vector<std::string> SettingsStore::SaveLanguage(bool english) {
    return SaveValue(filePath_, kLanguageValue, std::uint32_t{english ? 1u : 0u});
}

}  // namespace fw
