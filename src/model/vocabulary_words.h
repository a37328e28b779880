#pragma once
// The words that have one text in each language, each pair written once, in UTF-8. The lists of
// the vocabularies and the memory layout's rows both refer to these, so a translation is fixed
// in one line.

#include <array>

namespace fw::words {

struct Pair {
    const char* chinese;
    const char* english;
};

// Switches and levels.
inline constexpr Pair kOff{"关", "Off"};
inline constexpr Pair kOn{"开", "On"};
inline constexpr Pair kYes{"有", "Yes"};
inline constexpr Pair kNo{"无", "No"};
inline constexpr Pair kNone{"无", "None"};  // no tone, no key function
inline constexpr Pair kHigh{"高", "High"};
inline constexpr Pair kLow{"低", "Low"};
inline constexpr Pair kNormal{"常规", "Normal"};
// Channel columns.
inline constexpr Pair kWide{"宽带", "Wide"};
inline constexpr Pair kNarrow{"窄带", "Narrow"};
inline constexpr Pair kNormalSignalling{"正常信令", "None"};
inline constexpr Pair kEncryption{"特殊信令", "Encryption"};
// Optional features and DTMF.
inline constexpr Pair kChinese{"中文", "Chinese"};
inline constexpr Pair kEnglish{"英文", "English"};
inline constexpr Pair kBeginOfTx{"发射开始", "BOT"};
inline constexpr Pair kEndOfTx{"发射结束", "EOT"};
inline constexpr Pair kBoth{"两者", "BOTH"};
inline constexpr Pair kDCode{"D码", "D Code"};
inline constexpr Pair kContinuous{"连续", "Continuous"};
inline constexpr Pair kAlert{"告警", "Alert"};
inline constexpr Pair kIdCode{"ID码", "ID Code"};

// The PF keys' functions in list order, "None" first.
inline constexpr std::array<Pair, 12> kKeyFunctions{{
    kNone,
    {"自动拨号", "Autodial"},
    {"按键锁定", "Key Lock"},
    {"按键锁定及备份", "Key Lock With Backup"},
    {"监听", "Monitor"},
    {"监听瞬时", "Monitor Momentary"},
    {"扫描", "Scan"},
    {"扫描+暂时删除", "Scan+Temporary Delete"},
    {"扰频器", "Scrambler"},
    {"取消静噪", "Squelch Off"},
    {"瞬时取消静噪", "Squelch Off Momentary"},
    {"暂时删除", "Temporary Delete"},
}};

}  // namespace fw::words
