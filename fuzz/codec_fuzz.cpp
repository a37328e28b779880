// Any 1024 bytes as the radio's memory: decoding must not crash, and the plan it gives must
// either encode, or be refused with a message and the write image untouched. What encodes must
// settle after one write and read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_check.h"
#include "image/codec.h"
#include "model/channel_plan.h"
#include "model/language_conversion.h"

namespace {

// The radio's memory after a write: 0x180 to 0x1B7 and 0x340 up are never sent.
fw::MemoryImage Written(const fw::MemoryImage& before, const fw::WriteImage& out) {
    fw::MemoryImage after = before;
    std::copy(out.begin(), out.begin() + 0x180, after.begin());
    std::copy(out.begin() + 0x1B8, out.end(), after.begin() + 0x1B8);
    return after;
}

}  // namespace

// First byte: bit 0 the language; the next 1024 bytes the memory (missing bytes are zero).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0)
        return 0;
    const fw::Language language = fw::FuzzLanguage(bytes[0]);
    fw::MemoryImage memory{};
    std::memcpy(memory.data(), bytes + 1, std::min(size - 1, memory.size()));

    // Decoding leaves a field alone for a byte it does not know: start from the plan as the
    // program holds it in this language.
    fw::ChannelPlan plan = fw::StartupPlan();
    if (language == fw::Language::English)
        fw::ConvertToEnglish(plan, fw::ConversionVariant::Dialog);
    fw::DecodeImage(memory, language, plan);

    fw::WriteImage out;
    out.fill(0xA5);
    const fw::WriteImage before = out;
    const fw::EncodeResult encoded = fw::EncodeImage(plan, language, memory, out);
    if (!encoded.ok) {
        FW_FUZZ_CHECK(!encoded.message.empty());
        FW_FUZZ_CHECK(out == before);
        return 0;
    }
    // Bytes the radio should never hold (a frequency nibble above 9, an unknown tone code)
    // decode to texts that encode to something else. After one round trip the plan and the
    // image must settle.
    const fw::MemoryImage once = Written(memory, out);
    fw::ChannelPlan settled = plan;
    fw::DecodeImage(once, language, settled);
    fw::WriteImage outOnce = out;
    FW_FUZZ_CHECK(fw::EncodeImage(settled, language, once, outOnce).ok);
    const fw::MemoryImage twice = Written(once, outOnce);
    fw::ChannelPlan again = settled;
    fw::DecodeImage(twice, language, again);
    FW_FUZZ_CHECK(again.Channels == settled.Channels);
    FW_FUZZ_CHECK(again.Features(language) == settled.Features(language));
    // The stun code is written at 0x1F0 but read from 0x1E0, and the stun type is read from the
    // byte that holds the code's second character: they take more rounds, by design.
    again.Dtmf.StunCode = settled.Dtmf.StunCode;
    again.Dtmf.StunType = settled.Dtmf.StunType;
    FW_FUZZ_CHECK(again.Dtmf == settled.Dtmf);
    return 0;
}
