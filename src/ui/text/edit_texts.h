#pragma once
// Texts of the editing helpers (undo steps, paste, the question on leaving unsaved edits), one
// per interface language.

#include <QString>

#include "model/language.h"

namespace fw {

enum class EditText {
    EditStep,        // an edit in a window
    PasteStep,       // Ctrl+V into the grid
    ClearStep,       // Delete in the grid
    LoadStep,        // Open or a read from the radio
    NewStep,         // New
    LeaveQuestion,   // Save / Discard / Cancel before the plan is left
    NotAChoice,      // a pasted text that is not one of a list column's choices; %1 the text
    LanguageUnknown, // --language with another value; %1 the value
    UnknownArgument, // a command-line argument the program does not know; %1 the argument
};

QString EditTextFor(EditText text, Language language);

}  // namespace fw
