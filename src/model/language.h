#pragma once
// The interface language. The program starts in Chinese every time; English is reached only
// through the language dialog. Plan texts are always those of the language in force.

namespace fw {

enum class Language { Chinese = 0, English = 1 };

constexpr int LanguageIndex(Language l) { return static_cast<int>(l); }
constexpr Language OtherLanguage(Language l) {
    return l == Language::Chinese ? Language::English : Language::Chinese;
}

}  // namespace fw
