#pragma once
// Fixed texts of the dialogs and message boxes: those with one language only (the read and write
// dialogs, the password fields' hints, the Chinese message boxes) and the caption sets of the
// small dialogs, by LanguageIndex. UTF-8.

#include <array>

#include "ui/text/main_window_text.h"

namespace fw::text {

// Read and write dialogs.
inline constexpr char kReadTitle[] = "从对讲机读取数据";
inline constexpr char kReadStart[] = "读频";
inline constexpr char kWriteTitle[] = "向对讲机写入数据";
inline constexpr char kWriteStart[] = "写频";
inline constexpr char kCancel[] = "取消";
inline constexpr char kPasswordLabel[] = "密码：";
inline constexpr char kNewPasswordLabel[] = "新密码：";
inline constexpr char kChangePasswordTip[] = "修改密码";

// Password fields.
inline constexpr char kOnlyDigits[] = "只能输入数字！";
inline constexpr char kPasswordTooLong[] = "长度超出6, 请重新输入！";

// Chinese message boxes: captions and texts.
inline constexpr char kHintCaption[] = "提示";
inline constexpr char kErrorCaption[] = "错误";
inline constexpr char kClearAllQuestion[] = "所有数据将被清空?";
inline constexpr char kPortOpenFailed[] = "打开串口失败";

// Dialogs with a caption set per language: a caption, a label, OK and Cancel.
struct DialogTexts {
    const char* caption;
    const char* label;
    const char* ok;
    const char* cancel;
};
// By LanguageIndex.
inline constexpr std::array<DialogTexts, 2> kPortDialog = {{
    {"端口设置", "通信端口", "确定", "取消"},
    {"Port Setup", "Port Setup", "OK", "Cancel"},
}};

struct AboutTexts {
    const char* caption;
    const char* notice;
    const char* version;
    const char* ok;
};
// By LanguageIndex.
inline constexpr std::array<AboutTexts, 2> kAboutBox = {{
    {"关于", "对讲机写频软件 · 16 信道手持机", "版本 1.0", "确定"},
    {"About", "Radio programming tool · 16-channel handheld", "Version 1.0", "OK"},
}};

// The language dialog's texts and the text of its language in the list.
struct LanguageTexts : DialogTexts {
    const char* listText;
};
inline constexpr std::array<LanguageTexts, 2> kLanguageDialog = {{
    {{"语言设置", "语言模式", "确定", "取消"}, "中文"},
    {{"Language Setup", "Language Modal", "OK", "Cancel"}, "English"},
}};

struct LanguageChoice {
    const char* listText;
    const char* helpViewerTitle;
    CaptionSet captions;
};
// By LanguageIndex.
inline constexpr std::array<LanguageChoice, 2> kLanguageChoices = {{
    {kLanguageDialog[0].listText, "Korvel写频软件帮助", CaptionSet::ChineseConverted},
    {kLanguageDialog[1].listText, "Korvel Write Freq Help", CaptionSet::English},
}};

}  // namespace fw::text
