// Typed and pasted text through the entry rules: nothing may crash, every result must have the
// form the encoder expects, and a committed value must not change when committed again.
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "model/entry_rules.h"
#include "model/vocabulary.h"

namespace {

using fw::Language;

bool IsFrequencyForm(const std::string& text) {
    static const std::regex form(R"([1-6][0-9]{2}\.[0-9]{5})");
    if (!std::regex_match(text, form))
        return false;
    return text >= "100.00000" && text <= "600.00000";
}

bool HasDigitsOnly(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos;
}

bool IsToneForm(const std::string& text, Language language) {
    static const std::regex ctcss(R"([0-9]{2,3}\.[0-9])");
    if (text == fw::NoToneText(language) || text == "None")
        return true;
    if (std::regex_match(text, ctcss)) {
        const double v = std::stod(text);
        return v >= 50.0 && v <= 254.1;
    }
    // DCS: D, three characters kept as typed (digits from the keyboard), N or I.
    return text.size() == 5 && text.front() == 'D' && (text.back() == 'N' || text.back() == 'I');
}

void CheckFrequency(const std::string& input) {
    const fw::NormalisedText out = fw::NormaliseFrequencyText(input);
    if (!out.ok()) {
        FW_FUZZ_CHECK(out.text == input);
        FW_FUZZ_CHECK(out.error.find(input) != std::string::npos);
        return;
    }
    FW_FUZZ_CHECK(out.text.empty() || IsFrequencyForm(out.text));
    const fw::NormalisedText again = fw::NormaliseFrequencyText(out.text);
    FW_FUZZ_CHECK(again.ok() && again.text == out.text);
}

void CheckTone(const std::string& input, Language language) {
    const fw::NormalisedText out = fw::NormaliseToneText(input, language);
    if (!out.ok()) {
        FW_FUZZ_CHECK(out.text == input);
        FW_FUZZ_CHECK(!out.error.empty());
        return;
    }
    FW_FUZZ_CHECK(IsToneForm(out.text, language));
    // A pasted "D%5N" becomes "D0%5N", whose middle is no number: committing it again reports
    // that and keeps the text. Either way the text does not change.
    const fw::NormalisedText again = fw::NormaliseToneText(out.text, language);
    FW_FUZZ_CHECK(again.text == out.text);
    FW_FUZZ_CHECK(again.ok() || !HasDigitsOnly(out.text.substr(1, 3)));
}

// `text`: the edited column's number as a byte, then the row's cells separated by tabs.
void CheckRow(std::string_view text, Language language) {
    if (text.empty())
        return;
    const int column = static_cast<unsigned char>(text.front()) % fw::kColumnCount;
    text.remove_prefix(1);
    fw::ChannelEntry row;
    for (int c = 0; c < fw::kColumnCount && !text.empty(); ++c) {
        const size_t tab = text.find('\t');
        row[c] = std::string(text.substr(0, tab));
        text = tab == std::string_view::npos ? std::string_view{} : text.substr(tab + 1);
    }
    const std::string number = row.ChannelNumber;
    const std::optional<std::string> error = fw::ValidateEditedCell(row, column, language);
    FW_FUZZ_CHECK(row.ChannelNumber == number);
    if (error)
        return;
    if (fw::IsEmptyText(row.RxFrequency)) {
        for (int c = fw::kColRxFrequency; c < fw::kColumnCount; ++c)
            FW_FUZZ_CHECK(row[c].empty());
        return;
    }
    if (fw::IsEmptyText(row.TxFrequency))
        FW_FUZZ_CHECK(row.TxTone == fw::NoToneText(language));
    if (column == fw::kColRxFrequency)
        FW_FUZZ_CHECK(IsFrequencyForm(row.RxFrequency));
    // Committing the same cell again leaves the row as it is.
    fw::ChannelEntry again = row;
    fw::ValidateEditedCell(again, column, language);
    FW_FUZZ_CHECK(again == row);
}

// A filter passes a character through (upper-cased at most), and what it passes it passes again.
template <typename Filter>
void CheckKey(Filter filter, char typed) {
    const std::optional<char> out = filter(typed);
    if (!out)
        return;
    const bool same = *out == typed;
    const bool upperCased = typed >= 'a' && typed <= 'z' && *out == typed - 'a' + 'A';
    FW_FUZZ_CHECK(same || upperCased);
    FW_FUZZ_CHECK(filter(*out) == out);
}

// `text`: the grid column as a signed byte, then the typed characters.
void CheckKeys(std::string_view text) {
    if (text.empty())
        return;
    const int column = static_cast<signed char>(text.front());
    for (const char typed : text.substr(1)) {
        CheckKey([column](char c) { return fw::GridKeyFilter(column, c); }, typed);
        CheckKey(fw::DtmfKeyFilter, typed);
        CheckKey(fw::PasswordKeyFilter, typed);
        CheckKey(fw::IdCodeKeyFilter, typed);
        // The pick-list columns and the channel number take nothing at all.
        if (column == fw::kColChannelNumber || column >= fw::kColTxPower)
            FW_FUZZ_CHECK(!fw::GridKeyFilter(column, typed));
    }
}

}  // namespace

// First byte: bit 0 the language, bits 1 and 2 which rule; the rest is the rule's input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0)
        return 0;
    const Language language = fw::FuzzLanguage(bytes[0]);
    const std::string_view text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    switch ((bytes[0] >> 1) & 3) {
        case 0:
            CheckFrequency(std::string(text));
            break;
        case 1:
            CheckTone(std::string(text), language);
            break;
        case 2:
            CheckRow(text, language);
            break;
        default:
            CheckKeys(text);
            break;
    }
    return 0;
}
