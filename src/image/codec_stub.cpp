// Placeholder until the codec lands: decodes nothing, encodes nothing.
#include "image/codec.h"

namespace fw {
void DecodeImage(const MemoryImage&, Language, ChannelPlan&) {}
EncodeResult EncodeImage(const ChannelPlan&, Language, const MemoryImage&, WriteImage&) {
    return {};
}
}  // namespace fw
