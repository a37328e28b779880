#pragma once
// How typed values enter the plan: normalisation of committed grid cells and the key rules of
// the grid and the dialogs' fields. Pure functions; the windows call them.

#include <optional>
#include <string>
#include <string_view>

#include "model/channel_plan.h"
#include "model/language.h"

namespace fw {

// A normalised text, or the message to show ("'%s' is not a valid floating point value" or
// "'%s' is not a valid integer value") when the text could not be read as a number.
struct NormalisedText {
    std::string text;
    std::string error;  // empty when fine
    bool ok() const { return error.empty(); }
};

NormalisedText NormaliseFrequencyText(std::string_view text);
NormalisedText NormaliseToneText(std::string_view text, Language language);

// Runs after every committed edit of grid column `column` of `row`. Returns the message to show
// when a step stopped on a text that is no number (the later steps then did not run).
std::optional<std::string> ValidateEditedCell(ChannelEntry& row, int column, Language language);

// Key rules. Each returns the character the field receives (possibly upper-cased), or nullopt
// when the keystroke is discarded. Backspace is 0x08 and Enter 0x0D.
std::optional<char> GridKeyFilter(int column, char typed);
std::optional<char> DtmfKeyFilter(char typed);      // DtmfKeySet
std::optional<char> PasswordKeyFilter(char typed);  // read and write dialogs' password fields
std::optional<char> IdCodeKeyFilter(char typed);    // digits and Backspace (and Enter)

}  // namespace fw
