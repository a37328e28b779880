#pragma once
// The one comparison of two memory images, used by `diff`, by the check after a write and by the
// window's Verify. Differences come field by field as the layout names them (channel fields,
// settings, DTMF texts), then as address ranges for the bytes that belong to no field.

#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

#include "image/codec.h"
#include "model/language.h"

namespace fw {

// Which radio addresses a comparison looks at.
using AddressMask = std::bitset<kMemorySize>;
AddressMask AllAddresses();
// The addresses a write sends: 0x000-0x17F, 0x1B8-0x33F. Only these can a write change, and
// only these does the check after a write compare.
AddressMask WrittenAddresses();

// Texts are UTF-8, in the language the comparison was asked for.
struct FieldDifference {
    std::string field;  // "channel 3 RX frequency"
    std::string before;
    std::string after;
};
struct ByteDifference {
    std::size_t first = 0;  // radio addresses, inclusive
    std::size_t last = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
};
struct ImageDiff {
    std::vector<FieldDifference> fields;
    std::vector<ByteDifference> bytes;
    bool Same() const { return fields.empty() && bytes.empty(); }
};

ImageDiff CompareImages(const MemoryImage& before, const MemoryImage& after, Language language,
                        const AddressMask& compared = AllAddresses());

// One line per difference. With side names ("the plan", "the radio") a field reads
// "channel 3 RX frequency: 145.12500 in the plan, 145.12000 in the radio"; without them
// "channel 3 RX frequency: 145.12500 → 145.12000".
struct DiffSides {
    std::string before;
    std::string after;
};
std::vector<std::string> DescribeDiff(const ImageDiff& diff, Language language,
                                      const DiffSides& sides = {});

// What a write of `sent` (the encoded 0x000-0x33F) leaves in a radio that held `base`: the sent
// addresses from `sent`, every other byte from `base`.
MemoryImage ImageAfterWrite(const MemoryImage& base, const WriteImage& sent);

// One line about an image for lists: the channels in use and the first frequency.
std::string ImageSummary(const MemoryImage& image, Language language);

}  // namespace fw
