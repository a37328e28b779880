// Which typed characters a field takes. Each rule is a set of accepted characters plus the
// lower-case letters it turns into upper case.
#include <string_view>

#include "model/entry_rules.h"

namespace fw {
namespace {

struct KeySet {
    std::string_view accepted;    // passed as they are
    std::string_view upperCased;  // lower-case letters passed as their upper-case form
};

// Backspace (0x08) and Enter (0x0D) belong to every set but the pick-only one.
const KeySet kFrequencyKeys{"0123456789.\x08\x0D", ""};
const KeySet kToneKeys{"0123456789.DIN\x08\x0D", "din"};
const KeySet kPickOnlyKeys{"", ""};
const KeySet kDtmfKeys{"0123456789ABCD*#\x08\x0D", "abcd"};
const KeySet kPasswordKeys{"0123456789AHNUW\x08\x0D", "ahnuw"};
const KeySet kIdCodeKeys{"0123456789\x08\x0D", ""};

std::optional<char> Filter(const KeySet& keys, char typed) {
    if (keys.accepted.find(typed) != std::string_view::npos)
        return typed;
    if (keys.upperCased.find(typed) != std::string_view::npos) {
        return static_cast<char>(typed - 'a' + 'A');
    }
    return std::nullopt;
}

const KeySet& GridKeys(int column) {
    switch (column) {
        case kColRxFrequency:
        case kColTxFrequency:
            return kFrequencyKeys;
        case kColRxTone:
        case kColTxTone:
            return kToneKeys;
        default:
            // Columns 5 to 9 are picked from lists; column 0 cannot be edited.
            return kPickOnlyKeys;
    }
}

}  // namespace

std::optional<char> GridKeyFilter(int column, char typed) {
    return Filter(GridKeys(column), typed);
}
std::optional<char> DtmfKeyFilter(char typed) {
    return Filter(kDtmfKeys, typed);
}
std::optional<char> PasswordKeyFilter(char typed) {
    return Filter(kPasswordKeys, typed);
}
std::optional<char> IdCodeKeyFilter(char typed) {
    return Filter(kIdCodeKeys, typed);
}

}  // namespace fw
