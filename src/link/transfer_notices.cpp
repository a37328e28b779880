// The messages of a transfer in both languages, as a table.
#include <array>

#include "link/transfer_host.h"

namespace fw {
namespace {

struct NoticeStyle {
    NoticeId id;
    const char* chinese;  // nullptr: the text comes from the caller
    const char* chineseCaption;
    const char* english;
    NoticeIcon icon;
    std::vector<NoticeButton> chineseButtons;
    std::vector<NoticeButton> englishButtons;
};

const std::array<NoticeStyle, 6>& Styles() {
    using B = NoticeButton;
    static const std::array<NoticeStyle, 6> styles{{
        {NoticeId::ReadSucceeded,
         "读取成功！",
         "提示",
         "Read Succeed!",
         NoticeIcon::Information,
         {B::Ok},
         {B::Ok}},
        {NoticeId::WriteSucceeded,
         "写入成功！",
         "提示",
         "Write Succeed!",
         NoticeIcon::Information,
         {B::Ok},
         {B::Ok}},
        {NoticeId::WrongPassword,
         "密码错误！",
         "提示",
         "密码错误！",
         NoticeIcon::Information,
         {B::Ok},
         {B::Ok}},
        {NoticeId::CheckConnection,
         "请检查所有连线和端口设置",
         "错误",
         "Please check the connection and the port setting",
         NoticeIcon::Error,
         {B::Retry, B::Cancel},
         {B::Cancel, B::Retry}},
        {NoticeId::PortError, nullptr, "错误", nullptr, NoticeIcon::Error, {B::Ok}, {B::Ok}},
        {NoticeId::EncodeFailed, nullptr, "错误", nullptr, NoticeIcon::Error, {B::Ok}, {B::Ok}},
    }};
    return styles;
}

}  // namespace

Notice MakeNotice(NoticeId id, Language language, const std::string& text) {
    for (const auto& s : Styles()) {
        if (s.id != id) {
            continue;
        }
        const bool chinese = language == Language::Chinese;
        const char* fixed = chinese ? s.chinese : s.english;
        return Notice{id,
                      language,
                      fixed != nullptr ? std::string(fixed) : text,
                      chinese ? s.chineseCaption : "",
                      s.icon,
                      chinese ? s.chineseButtons : s.englishButtons};
    }
    return Notice{id, language, text, {}, NoticeIcon::Error, {NoticeButton::Ok}};
}

}  // namespace fw
