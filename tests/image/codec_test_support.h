#pragma once
// Plans and images for the codec tests.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "image/codec.h"
#include "model/gbk.h"
#include "model/vocabulary.h"

namespace fw::test {

inline std::vector<uint8_t> Bytes(const WriteImage& image, size_t address, size_t count) {
    return {image.begin() + address, image.begin() + address + count};
}
inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}
inline std::vector<uint8_t> Repeat(uint8_t value, size_t count) {
    return std::vector<uint8_t>(count, value);
}
inline std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The start-up plan with every value in `language`.
inline ChannelPlan PlanIn(Language language) {
    ChannelPlan plan = StartupPlan();
    if (language == Language::English)
        ResetPlan(plan, language);
    return plan;
}

// The memory a radio would hold after the write image went out: unsent bytes stay as `base`.
inline MemoryImage AsMemory(const WriteImage& written, const MemoryImage& base = {}) {
    MemoryImage m = base;
    std::copy(written.begin(), written.end(), m.begin());
    return m;
}

// A channel in use, with every field filled in `language`.
inline void FillChannel(ChannelEntry& ch, Language l, const char* rx, const char* tx,
                        const char* rxTone, const char* txTone, bool high, bool wide, bool scan,
                        bool encryption, bool pttId) {
    const bool zh = l == Language::Chinese;
    ch.RxFrequency = rx;
    ch.TxFrequency = tx;
    ch.RxTone = rxTone;
    ch.TxTone = txTone;
    ch.TxPower = Gbk(high ? (zh ? "高" : "High") : (zh ? "低" : "Low"));
    ch.Bandwidth = Gbk(wide ? (zh ? "宽带" : "Wide") : (zh ? "窄带" : "Narrow"));
    ch.ScanAdd = Gbk(scan ? (zh ? "有" : "Yes") : (zh ? "无" : "No"));
    ch.SignallingMode =
        Gbk(encryption ? (zh ? "特殊信令" : "Encryption") : (zh ? "正常信令" : "None"));
    ch.PttId = Gbk(pttId ? (zh ? "开" : "On") : (zh ? "关" : "Off"));
}

}  // namespace fw::test
