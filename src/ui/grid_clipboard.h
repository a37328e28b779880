#pragma once
// Copy, paste and clear in the channel grid, and selecting a channel's row by its number.
// Copied cells are tab-separated text, rows by line, as spreadsheets exchange them. Pasted and
// cleared cells go through their column's entry rules one by one, left to right within a row:
// a refused cell keeps its text and is reported with its message, the rest are kept.

#include <QString>
#include <QStringList>

#include "model/channel_plan.h"
#include "model/language.h"

class QKeyEvent;

namespace fw {

class ChannelGrid;

// The texts to paste, tab-separated by column and by line, as rows of cells.
std::vector<QStringList> SplitPastedText(const QString& text);

// Enters `text` into the plan's cell as a committed edit would, if the column takes it;
// returns the message of a refused text (the cell and its row left as they were).
std::optional<QString> EnterPastedCell(ChannelPlan& plan, int row, int column,
                                       const QString& text, Language language);

// Ctrl+C, Ctrl+V and Delete with no cell editor open; false for any other key.
bool HandleClipboardKey(ChannelGrid& grid, QKeyEvent& event);

}  // namespace fw
