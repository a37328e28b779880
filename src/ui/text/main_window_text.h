#pragma once
// Captions of the main window in both languages, as tables: the menu, the toolbar, the status
// bar and the titles.

#include <array>
#include <vector>

namespace fw {

// What a menu item, toolbar button or shortcut does.
enum class Command {
    None,
    New,
    Open,
    Save,
    Print,
    PrintPreview,
    Exit,
    OptionalFeatures,
    Dtmf,
    ReadFromRadio,
    WriteToRadio,
    PortSetup,
    LanguageSetup,
    HelpTopics,
    About,
    ImportCsv,
    ExportCsv,
};

// The caption sets the menu can show: as the program starts, after a conversion to English,
// after a conversion to Chinese (ASCII parentheses, unlike the start-up captions).
enum class CaptionSet { Startup = 0, English = 1, ChineseConverted = 2 };

enum class MenuKind { Menu, Item, Separator };

struct MenuEntry {
    MenuKind kind;
    // Captions by CaptionSet; nullptr where a set leaves the caption as it is.
    std::array<const char*, 3> captions;
    const char* shortcut;  // portable text form, nullptr for none
    bool shown;
    Command command;
};

// The main menu, top to bottom: a Menu entry opens a menu that takes the entries below it.
const std::vector<MenuEntry>& MainMenuTable();

struct ToolEntry {
    Command command;  // None: separator
    std::array<const char*, 3> toolTips;
    bool shown;
};
const std::vector<ToolEntry>& ToolbarTable();

// Status bar panel 2, by language index.
const std::array<const char*, 2>& FrequencyRangeTexts();

constexpr const char* kStartupTitle = "Korvel写频软件 V1.0";

}  // namespace fw
