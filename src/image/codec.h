#pragma once
// The radio's memory image and its conversion to and from the channel plan.

#include <array>
#include <cstdint>
#include <string>

#include "model/channel_plan.h"
#include "model/language.h"

namespace fw {

constexpr size_t kMemorySize = 1024;
constexpr size_t kWriteImageSize = 0x340;  // radio addresses 0x000 to 0x33F

// The radio's whole memory as the last read left it, indexed by radio address. All zero before
// the first read.
using MemoryImage = std::array<uint8_t, kMemorySize>;
// What encoding produces for the write, indexed by radio address. Kept between encodings: a
// byte an encoding leaves alone keeps the previous encoding's value.
using WriteImage = std::array<uint8_t, kWriteImageSize>;

// Overwrites the plan's fields from the image, in the texts of `language`. Cannot fail.
void DecodeImage(const MemoryImage& image, Language language, ChannelPlan& plan);

struct EncodeResult {
    bool ok = true;
    // When !ok: which channel or field holds which text, for the user. The write image is then
    // unchanged and nothing may be sent.
    std::string message;
};

// Encodes the plan (texts of `language`) into `out`; carried-over bytes come from `lastRead`.
EncodeResult EncodeImage(const ChannelPlan& plan, Language language, const MemoryImage& lastRead,
                         WriteImage& out);

}  // namespace fw
