#pragma once
// Captions of the channel list import and export in both languages.

#include <array>

namespace fw {

struct ChannelListCaptions {
    const char* importTitle;
    const char* exportTitle;
    const char* copy;
    const char* close;
    const char* inFileOrder;  // imports the list again, rows in file order
    const char* cannotRead;   // %1: file, %2: reason
    const char* cannotWrite;  // %1: file, %2: reason
};

// By language index.
const std::array<ChannelListCaptions, 2>& ChannelListTexts();

}  // namespace fw
