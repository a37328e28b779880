/*
 * Constant string tables for Verify Radio, Restore Backup and the backup archive dialog, one
 * struct per language in a two-entry array whose entry 0 is Chinese and entry 1 English. Being
 * inline constexpr, each table has a single definition shared by every file that includes this
 * header.
 */
#pragma once
// Texts of Verify Radio, Restore Backup and the archive dialog, in both interface languages,
// by LanguageIndex.

namespace fw::text {

struct RadioSafetyTexts {
    const char* verify;
    const char* restore;
    const char* matches;
    const char* differs;
    const char* plan;
    const char* radio;
    const char* more;
    const char* cannotEncode;
    const char* noImages;
    const char* notAnImage;
    const char* notKept;
};
// Aggregate initialisation fills the fields in declaration order, so a new field needs its string
// at the same position in both entries.
inline constexpr RadioSafetyTexts kRadioSafetyTexts[2] = {
    {"校验对讲机", "从备份恢复…", "一致", "对讲机中的数据与计划不同：", "计划中", "对讲机中",
     "……另有 %1 处不同", "计划无法编码：", "备份中还没有映像。", "不是 1024 字节的映像：",
     "未能保存映像："},
    {"Verify Radio", "Restore Backup…", "Radio matches the plan",
     "The radio differs from the plan:", "the plan", "the radio", "... and %1 more",
     "The plan cannot be encoded: ", "No images have been kept yet.",
     "Not a 1024-byte memory image: ", "Could not keep the image: "},
};

struct ArchiveDialogTexts {
    const char* title;
    const char* prompt;
    const char* open;
    const char* cancel;
    const char* kinds[2];  // by ImageKind
    const char* unreadable;
};
inline constexpr ArchiveDialogTexts kArchiveDialogTexts[2] = {
    {"从备份恢复",
     "选择要打开的映像（最新的在最上面）：",
     "打开",
     "取消",
     {"读取", "写入"},
     "无法读取"},
    {"Restore Backup",
     "Choose the image to open (newest first):",
     "Open",
     "Cancel",
     {"read", "written"},
     "cannot be read"},
};

}  // namespace fw::text
