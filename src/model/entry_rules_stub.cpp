// Placeholder until the entry rules land: everything passes unchanged.
#include "model/entry_rules.h"

namespace fw {
// Returns the text unchanged with an empty message part, so any frequency or tone text is accepted
// as typed.
NormalisedText NormaliseFrequencyText(std::string_view text) { return {std::string(text), {}}; }
NormalisedText NormaliseToneText(std::string_view text, Language) {
    return {std::string(text), {}};
}
// nullopt means no message, so every edited cell is accepted as it stands.
std::optional<std::string> ValidateEditedCell(ChannelEntry&, int, Language) { return {}; }
// Each key filter hands back the typed character, so no key is ever refused.
std::optional<char> GridKeyFilter(int, char typed) { return typed; }
std::optional<char> DtmfKeyFilter(char typed) { return typed; }
std::optional<char> PasswordKeyFilter(char typed) { return typed; }
std::optional<char> IdCodeKeyFilter(char typed) { return typed; }
}  // namespace fw
