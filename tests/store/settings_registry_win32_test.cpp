// Windows: the settings live in the registry with the same key, value names and types as the
// Linux file. Each test uses a key of its own under HKEY_CURRENT_USER and removes it afterwards.
#include <gtest/gtest.h>

#include <random>

#include "store/settings_store.h"
#include "store/win32_files.h"

namespace fw {
namespace {

class SettingsRegistry : public ::testing::Test {
  protected:
    std::string key = "Software\\freqwriter-test\\" + std::to_string(std::random_device()());

    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, win32::Widen(key).c_str()); }

    struct Stored {
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    Stored Value(const char* name) {
        Stored value;
        DWORD size = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, win32::Widen(key).c_str(), win32::Widen(name).c_str(),
                         RRF_RT_ANY | RRF_NOEXPAND, &value.type, nullptr,
                         &size) != ERROR_SUCCESS)
            return {};
        value.data.resize(size);
        RegGetValueW(HKEY_CURRENT_USER, win32::Widen(key).c_str(), win32::Widen(name).c_str(),
                     RRF_RT_ANY | RRF_NOEXPAND, &value.type, value.data.data(), &size);
        return value;
    }
    static std::vector<BYTE> Sz(const std::wstring& text) {
        const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
        return {bytes, bytes + (text.size() + 1) * sizeof(wchar_t)};
    }
    static std::vector<BYTE> Dword(DWORD value) {
        const auto* bytes = reinterpret_cast<const BYTE*>(&value);
        return {bytes, bytes + sizeof value};
    }
};

TEST_F(SettingsRegistry, FirstStartWritesTypedDefaultsAndSecondStartReadsThem) {
    SettingsStore first(key);
    EXPECT_TRUE(first.LoadAtStart().empty());
    EXPECT_EQ(first.PortName(), "COM1");
    EXPECT_EQ(first.StoredAccessCode(), "597082");
    EXPECT_EQ(Value("temp1").type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(Value("temp1").data, Sz(L"COM1"));
    EXPECT_EQ(Value("temp2").type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Value("temp2").data, Dword(0));
    EXPECT_EQ(Value("temp4").data, Sz(L"597082"));

    // A port name the user typed with Chinese characters comes back as it was typed.
    EXPECT_TRUE(first.SavePortName("COM12 串口").empty());
    EXPECT_TRUE(first.SaveLanguage(true).empty());
    EXPECT_EQ(Value("temp2").data, Dword(1));
    SettingsStore second(key);
    EXPECT_TRUE(second.LoadAtStart().empty());
    EXPECT_EQ(second.PortName(), "COM12 串口");
    EXPECT_EQ(second.StoredAccessCode(), "597082");
}

TEST_F(SettingsRegistry, ExistingKeyIsReadAsItStands) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, win32::Widen(key).c_str(), 0, nullptr, 0,
                              KEY_WRITE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    const DWORD number = 5;
    RegSetValueExW(handle, L"temp4", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    RegCloseKey(handle);

    SettingsStore store(key);
    // temp1 is missing and stays empty; temp4 holds a number where a text belongs.
    EXPECT_EQ(store.LoadAtStart(), std::vector<std::string>{"Invalid data type for 'temp4'"});
    EXPECT_EQ(store.PortName(), "");
    EXPECT_EQ(store.StoredAccessCode(), "");
    EXPECT_EQ(Value("temp1").type, static_cast<DWORD>(REG_NONE));  // nothing was written
}

}  // namespace
}  // namespace fw
