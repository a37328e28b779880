/*
 * Rewrites the English fragments that the core adds to messages into Chinese, through an ordered
 * list of regular-expression substitutions. ChineseTable compiles the list once into pattern and
 * replacement pairs. LocalizeMessage runs every pair over the whole text in list order, so each
 * later pattern sees the result of the earlier ones, and any part that no pattern matches stays in
 * English.
 */
#include "ui/text/message_texts.h"

#include <QRegularExpression>
#include <vector>

namespace fw {
namespace {

struct Replacement {
    const char* pattern;  // a regular expression over the English message
    // This is passed as the replacement to QString::replace, which puts the captured groups in
    // place of these backreferences.
    const char* chinese;  // its replacement; \1, \2 are the captured parts
};

// In order: a longer sentence before the parts it contains.
constexpr Replacement kChinese[] = {
    // The encoder: which channel field or setting holds a text that is no number.
    {R"(Channel (\d+): RX frequency '(.*)' is not a number)", "第\\1信道：接收频率“\\2”不是数字"},
    {R"(Channel (\d+): TX frequency '(.*)' is not a number)", "第\\1信道：发射频率“\\2”不是数字"},
    {R"(Channel (\d+): RX tone '(.*)' is not a number)", "第\\1信道：接收亚音“\\2”不是数字"},
    {R"(Channel (\d+): TX tone '(.*)' is not a number)", "第\\1信道：发射亚音“\\2”不是数字"},
    {R"(^(.+) '(.*)' is not a number$)", "\\1“\\2”不是数字"},
    // The settings file.
    {R"(The settings file '(.*)' cannot be used \((.*)\)\. It is left unchanged and no settings )"
     R"(are stored until it is corrected or removed\.)",
     "设置文件“\\1”无法使用（\\2）。该文件保持原样，在修正或删除之前不保存任何设置。"},
    {R"(The settings file '(.*)' could not be written \((.*)\); the settings stored before are )"
     R"(unchanged\.)",
     "设置文件“\\1”无法写入（\\2）；之前保存的设置保持不变。"},
    {R"(line (\d+): )", "第\\1行："},
    {R"(a string value must be written in double quotes)", "字符串值必须写在双引号中"},
    {R"(expected 'name = type value')", "应为“名称 = 类型 值”"},
    {R"(a value name must be one word)", "值的名称必须是一个词"},
    {R"(value '(.*)' appears twice)", "值“\\1”出现了两次"},
    {R"(a dword value must be a whole number from 0 to 4294967295)",
     "dword 值必须是 0 到 4294967295 之间的整数"},
    {R"(unknown value type '(.*)' \(use string or dword\))",
     "未知的值类型“\\1”（应为 string 或 dword）"},
    // Causes under file errors.
    {R"(cannot create the folder '(.*)': )", "无法创建文件夹“\\1”："},
    {R"(cannot create a file in '(.*)': )", "无法在“\\1”中创建文件："},
    {R"([Ii]t is a directory)", "它是一个文件夹"},
    {R"([Ii]t is not a regular file)", "它不是普通文件"},
    {R"([Ii]t is larger than (\d+) bytes)", "它大于 \\1 字节"},
    {R"([Ii]t is larger than (\d+) MB)", "它大于 \\1 MB"},
    // The system's error texts.
    {R"(No such file or directory)", "没有那个文件或目录"},
    {R"(Permission denied)", "权限不够"},
    {R"(Is a directory)", "是一个目录"},
    {R"(Not a directory)", "不是目录"},
    {R"(No space left on device)", "设备上没有空间"},
    {R"(Read-only file system)", "只读文件系统"},
    {R"(File exists)", "文件已存在"},
    {R"(Disk quota exceeded)", "超出磁盘配额"},
    {R"(Input/output error)", "输入/输出错误"},
    {R"(Device or resource busy)", "设备或资源忙"},
    {R"(Resource temporarily unavailable)", "资源暂时不可用"},
    {R"(No such device)", "没有那个设备"},
    {R"(Too many open files)", "打开的文件过多"},
    {R"(File name too long)", "文件名过长"},
};

const std::vector<std::pair<QRegularExpression, QString>>& ChineseTable() {
    // The table is built once, on the first call, so each pattern is compiled a single time. Both
    // columns go through QString::fromUtf8 because the literals hold UTF-8 Chinese.
    static const auto table = [] {
        std::vector<std::pair<QRegularExpression, QString>> out;
        for (const Replacement& r : kChinese)
            out.emplace_back(QRegularExpression(QString::fromUtf8(r.pattern)),
                             QString::fromUtf8(r.chinese));
        return out;
    }();
    return table;
}

}  // namespace

QString LocalizeMessage(const QString& text, Language language) {
    // Any language other than Chinese gets the text back as it came.
    if (language != Language::Chinese)
        return text;
    QString out = text;
    // Each pattern replaces all of its matches. Example: "Channel 3: RX frequency 'abc' is not a
    // number" becomes 第3信道：接收频率“abc”不是数字 through the first entry, after which the generic
    // is-not-a-number entry no longer matches. Were the generic entry first, it would capture
    // "Channel 3: RX frequency" whole and leave that part in English.
    for (const auto& [pattern, chinese] : ChineseTable())
        out.replace(pattern, chinese);
    return out;
}

}  // namespace fw
