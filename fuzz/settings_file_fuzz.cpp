// Any settings file text: parsing must not crash, a parsed document must be written and read
// back to the same keys and values, and the written form must be stable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "store/settings_file.h"

namespace {

bool SameDocument(const fw::SettingsDocument& a, const fw::SettingsDocument& b) {
    if (a.keys.size() != b.keys.size())
        return false;
    for (size_t k = 0; k < a.keys.size(); ++k) {
        if (a.keys[k].name != b.keys[k].name || a.keys[k].values != b.keys[k].values)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const fw::ParsedSettings parsed = fw::ParseSettings(text);
    if (!parsed.ok()) {
        FW_FUZZ_CHECK(parsed.document.keys.empty());
        FW_FUZZ_CHECK(parsed.error.rfind("line ", 0) == 0);
        return 0;
    }
    const std::string written = fw::FormatSettings(parsed.document);
    const fw::ParsedSettings reread = fw::ParseSettings(written);
    FW_FUZZ_CHECK(reread.ok());
    FW_FUZZ_CHECK(SameDocument(parsed.document, reread.document));
    FW_FUZZ_CHECK(fw::FormatSettings(reread.document) == written);
    return 0;
}
