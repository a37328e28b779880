/*
 * Holds the main window's caption tables as function-local statics, built on the first call and
 * returned by reference for the rest of the run. Menu and toolbar entries each carry three
 * captions indexed by CaptionSet: 0 is the start-up text, 1 English and 2 the converted Chinese.
 * The status-bar texts are instead a pair by language. Menu structure comes only from order: a
 * Menu entry owns the Item and Separator entries after it, up to the next Menu entry.
 */
#include "ui/text/main_window_text.h"

namespace fw {

const std::vector<MenuEntry>& MainMenuTable() {
    using K = MenuKind;
    using C = Command;
    // Order is the structure. Optional Features and DTMF belong to the Edit menu only because they
    // follow its Menu entry, so moving an entry above a Menu entry moves it into another menu. The
    // model menu's English and converted captions are nullptr, so switching caption sets leaves
    // its start-up text in place.
    static const std::vector<MenuEntry> table = {
        {K::Menu, {"文件（&F）", "File(&F)", "文件(&F)"}, nullptr, true, C::None},
        {K::Item, {"新建（&N)", "New(&N)", "新建(&N)"}, "Ctrl+N", true, C::New},
        {K::Item, {"打开（&O）", "Open(&O)", "打开(&O)"}, "Ctrl+O", true, C::Open},
        {K::Item, {"保存（&S）", "Save(&S)", "保存(&S)"}, "Ctrl+S", true, C::Save},
        {K::Separator, {}, nullptr, true, C::None},
        {K::Item, {"导入CSV…", "Import CSV…", "导入CSV…"}, nullptr, true, C::ImportCsv},
        {K::Item, {"导出CSV…", "Export CSV…", "导出CSV…"}, nullptr, true, C::ExportCsv},
        {K::Item, {"打印（&P)", "Print(&P)", "打印(&P)"}, nullptr, false, C::Print},
        {K::Item,
         {"打印（&P）", "Print Preview(&V)", "打印预览(&V)"},
         "Ctrl+P",
         false,
         C::PrintPreview},
        {K::Separator, {}, nullptr, true, C::None},
        {K::Item, {"退出（&X）", "Exit(&X)", "退出(&X)"}, "Ctrl+X", true, C::Exit},
        {K::Menu, {"机型（&M）", nullptr, nullptr}, nullptr, false, C::None},
        {K::Item, {"机型信息（&M）", nullptr, nullptr}, nullptr, true, C::None},
        {K::Separator, {}, nullptr, true, C::None},
        {K::Menu, {"编辑（&E）", "Edit(&E)", "编辑(&E)"}, nullptr, true, C::None},
        {K::Item,
         {"可选功能（&O）", "Optional Features(&O)", "可选功能(&O)"},
         nullptr,
         true,
         C::OptionalFeatures},
        {K::Separator, {}, nullptr, true, C::None},
        {K::Item, {"DTMF", nullptr, nullptr}, nullptr, true, C::Dtmf},
        {K::Menu, {"编程（&P）", "Program(&P)", "编程(&P)"}, nullptr, true, C::None},
        {K::Item,
         {"从对讲机读取数据", "Read Data From Radio", "从对讲机读取数据"},
         "Ctrl+R",
         true,
         C::ReadFromRadio},
        {K::Item,
         {"向对讲机写入数据", "Write Data To Radio", "向对讲机写入数据"},
         "Ctrl+W",
         true,
         C::WriteToRadio},
        {K::Menu, {"设置&（S）", "Setup(&S)", "设置(&S)"}, nullptr, true, C::None},
        {K::Item,
         {"通信端口（&C）", "Communication Port(&C)", "通信端口(&C)"},
         nullptr,
         true,
         C::PortSetup},
        {K::Item,
         {"语言文件（&L）", "Language Setup(&L)", "语言文件(&L)"},
         nullptr,
         false,
         C::LanguageSetup},
        {K::Menu, {"帮助（&H）", "Help(&H)", "帮助(&H)"}, nullptr, false, C::None},
        {K::Item,
         {"帮助主题（&H）", "Help Topics(&H)", "帮助主题(&H)"},
         nullptr,
         false,
         C::HelpTopics},
        {K::Item, {"关于（&A）", "About(&A)", "关于(&A)"}, nullptr, false, C::About},
    };
    return table;
}

const std::vector<ToolEntry>& ToolbarTable() {
    using C = Command;
    // Entries run left to right. A None command makes a separator, and toolTips is indexed by
    // CaptionSet like the menu captions.
    static const std::vector<ToolEntry> table = {
        {C::New, {"新建", "New", "新建"}, true},
        {C::Open, {"打开", "Open", "打开"}, true},
        {C::Save, {"保存", "Save", "保存"}, true},
        {C::None, {}, true},
        {C::WriteToRadio, {"写频", "Write Freq", "写频"}, true},
        {C::ReadFromRadio, {"读频", "Read Freq", "读频"}, true},
        {C::None, {}, true},
        {C::PrintPreview, {"打印", "Print", "打印"}, false},
        {C::None, {}, false},
        {C::HelpTopics, {"帮助", "Help", "帮助"}, false},
    };
    return table;
}

const std::array<const char*, 2>& FrequencyRangeTexts() {
    // Index 0 is the Chinese text and 1 the English. There are two entries rather than three
    // because the status bar follows the language, not the caption set.
    static const std::array<const char*, 2> texts = {"  频率范围 [100-600MHz] ",
                                                     "  Frequency [100-600MHz]"};
    return texts;
}

}  // namespace fw
