#pragma once
// Rows of an editable drop-down as tall as those of the pick lists. Qt draws a pick list's
// rows as menu entries but an editable drop-down's as plain, much denser list rows.

class QComboBox;

namespace fw {

void MatchPickListRows(QComboBox* editable);

}  // namespace fw
