#pragma once
// The print preview window's texts in both languages: its title, the captions and places of
// its eight buttons, and the page position shown in its status bar.

#include <QString>
#include <array>

#include "model/language.h"

namespace fw {

enum class PreviewButton {
    Zoom100,
    ZoomToPage,
    ZoomToWidth,
    PreviousPage,
    NextPage,
    PrinterSetup,
    Print,
    Exit,
};

struct ButtonRow {
    PreviewButton id;
    int x;
    int width;
    const char* chinese;  // "&" marks the access key
    const char* english;
    bool picture;  // a small picture beside the caption
};

const std::array<ButtonRow, 8>& PreviewButtons();

QString PreviewButtonCaption(const ButtonRow& row, Language language);
QString PreviewWindowTitle(Language language);
// "Page 1 of 1" / "第[1]页，共[1]页".
QString PreviewPagePosition(Language language, int page, int pages);

}  // namespace fw
