#pragma once
// Rewriting the plan's values into the other language, field by field (one Chinese word stands
// for different English words in different fields). The language dialog runs the dialog
// variant; loading a file saved in the other language runs the file-load variant. Menus,
// lists and the DTMF dialog's captions follow in the window code.

#include <string>

#include "model/channel_plan.h"
#include "model/language.h"

namespace fw {

enum class ConversionVariant { Dialog, FileLoad };

// Grid titles (column 9 untouched), channel values of rows 1 to 16, the other language's
// optional features carried into this language's set, and the DTMF values. Returns the window
// and application title (UTF-8) the conversion sets.
std::string ConvertToEnglish(ChannelPlan& plan, ConversionVariant variant);
std::string ConvertToChinese(ChannelPlan& plan, ConversionVariant variant);

// The conversion into `to`.
std::string ConvertTo(Language to, ChannelPlan& plan, ConversionVariant variant);

// The title a conversion into `to` sets.
std::string ConversionTitle(Language to, ConversionVariant variant);

}  // namespace fw
