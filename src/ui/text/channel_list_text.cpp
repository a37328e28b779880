/*
 * Builds both caption sets once, on the first call, in a function-local static. Chinese is at
 * index 0 and English at index 1.
 */
#include "ui/text/channel_list_text.h"

namespace fw {

const std::array<ChannelListCaptions, 2>& ChannelListTexts() {
    static const std::array<ChannelListCaptions, 2> texts = {{
        {"导入CSV", "导出CSV", "复制", "关闭", "按文件顺序导入", "无法读取文件“%1”：%2",
         "无法写入文件“%1”：%2"},
        {"Import CSV", "Export CSV", "Copy", "Close", "Import in File Order",
         "Cannot read \"%1\": %2", "Cannot write \"%1\": %2"},
    }};
    return texts;
}

}  // namespace fw
