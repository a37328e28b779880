/*
 * Finds an edit text by searching kTexts for its id, then takes the column that LanguageIndex
 * gives for the language.
 */
#include "ui/text/edit_texts.h"

#include <array>
#include <utility>

namespace fw {
namespace {

struct Row {
    EditText id;
    std::array<const char*, 2> texts;  // by LanguageIndex
};

// Rows can be in any order because lookup goes by id. If an id were listed twice, the first row
// would win.
constexpr Row kTexts[] = {
    {EditText::EditStep, {"编辑", "Edit"}},
    {EditText::PasteStep, {"粘贴", "Paste"}},
    {EditText::ClearStep, {"清除", "Clear"}},
    {EditText::LoadStep, {"载入数据", "Load"}},
    {EditText::NewStep, {"新建", "New"}},
    {EditText::LeaveQuestion,
     {"频道数据已修改但尚未保存。是否保存修改？",
      "The channel data has changed since it was last saved. Save the changes?"}},
    {EditText::NotAChoice, {"“%1”不是此列的可选值", "'%1' is not one of this column's choices"}},
    {EditText::LanguageUnknown,
     {"未知的界面语言“%1”（可用：en、zh）", "Unknown interface language '%1' (use en or zh)"}},
    {EditText::UnknownArgument,
     {"未知的参数“%1”（见 --help）", "Unknown argument '%1' (see --help)"}},
};

}  // namespace

QString EditTextFor(EditText text, Language language) {
    for (const Row& row : kTexts) {
        if (row.id == text)
            return QString::fromUtf8(row.texts[LanguageIndex(language)]);
    }
    // An EditText without a row gives an empty string, and then so does any arg() applied to it.
    return {};
}

}  // namespace fw
