#pragma once
// Shared by the decoder and the encoder: a table row's text in a language, and the plan field a
// setting or text field refers to.

#include <string>
#include <type_traits>
#include <variant>

#include "image/image_layout.h"
#include "model/gbk.h"
#include "model/language.h"

namespace fw::layout {

inline const std::string& LocalText(const char* chinese, const char* english, Language l) {
    return Gbk(l == Language::Chinese ? chinese : english);
}
inline const std::string& RowText(const ChoiceRow& row, Language l) {
    return LocalText(row.chinese, row.english, l);
}

// The text field a target names, or nullptr when it names a check box. Const follows the plan.
template <typename Plan, typename Target>
auto TextOf(Plan& plan, Language l, const Target& target) {
    using Text = std::conditional_t<std::is_const_v<Plan>, const std::string, std::string>;
    Text* text = nullptr;
    if (auto m = std::get_if<DtmfText>(&target))
        text = &(plan.Dtmf.*(*m));
    if (auto m = std::get_if<FeatureText>(&target))
        text = &(plan.Features(l).*(*m));
    return text;
}

template <typename Plan>
auto FlagOf(Plan& plan, Language l, const SettingTarget& target) {
    using Flag = std::conditional_t<std::is_const_v<Plan>, const bool, bool>;
    Flag* flag = nullptr;
    if (auto m = std::get_if<DtmfFlag>(&target))
        flag = &(plan.Dtmf.*(*m));
    if (auto m = std::get_if<FeatureFlag>(&target))
        flag = &(plan.Features(l).*(*m));
    return flag;
}

}  // namespace fw::layout
