#pragma once
// What a clone transfer needs of the program around it: the read and write dialogs' fields and
// progress bars, the main window's enabling and pressed toolbar buttons, the enabling rules of
// the optional features dialog and modal messages. The window program supplies the real
// windows; the command-line tool and the tests supply their own.

#include <string>
#include <vector>

#include "model/language.h"

namespace fw {

enum class TransferDirection { None, Read, Write };

// The messages a transfer shows. Texts are UTF-8.
enum class NoticeId {
    ReadSucceeded,
    WriteSucceeded,
    WrongPassword,    // Chinese only
    CheckConnection,  // the prompt with Retry and Cancel
    PortError,        // the port could not be opened again; text is the port's message
    EncodeFailed,     // the plan could not be encoded; text is the encoder's message
};

enum class NoticeIcon { Information, Error };
enum class NoticeButton { Ok, Retry, Cancel };

struct Notice {
    NoticeId id;
    Language language;  // Chinese: a message box with a caption; English: a message dialog
    std::string text;
    std::string caption;  // empty for English dialogs
    NoticeIcon icon;
    std::vector<NoticeButton> buttons;  // in the order shown
};

// Builds a notice of the language's style. `text` is used for PortError and EncodeFailed.
Notice MakeNotice(NoticeId id, Language language, const std::string& text = {});

// How a transfer came to its end, for callers that want to know (the command-line tool).
enum class TransferOutcome {
    Succeeded,
    PasswordRejected,  // "密码错误！" was shown
    GaveUp,            // the user answered the prompt with anything but Retry
    PortFailed,        // the port could not be opened again
    EncodeFailed,      // the plan could not be encoded; nothing was written
};

class TransferHost {
  public:
    virtual ~TransferHost() = default;

    virtual Language CurrentLanguage() const = 0;
    // The settings store's port name, given to the port before every reopen.
    virtual std::string PortName() const = 0;

    // Dialog fields: passwords as the character codes to send (at most 6).
    virtual std::string ReadPassword() const = 0;
    virtual std::string WritePassword() const = 0;
    virtual std::string NewPassword() const = 0;
    virtual bool ChangePasswordFlag() const = 0;

    // The progress bar of the read (range 0 to 16) or write (0 to 50) dialog.
    virtual void SetProgress(TransferDirection dialog, int position, int maximum) = 0;

    // The main window's Read and Write toolbar buttons, which show the running transfer.
    virtual void SetButtonPressed(TransferDirection button, bool pressed) = 0;
    virtual bool ButtonPressed(TransferDirection button) const = 0;
    virtual void EnableMainWindow(bool enabled) = 0;
    // The enabling rules of the optional features dialog of the current language.
    virtual void ApplyEnablingRules() = 0;

    // Hides both transfer dialogs; hiding one closes the port.
    virtual void CloseTransferDialogs() = 0;
    // Shows the dialog and puts the focus into its password field.
    virtual void ShowTransferDialog(TransferDirection dialog) = 0;
    virtual void BringTransferDialogToFront(TransferDirection dialog) = 0;

    // Lets the user interface handle what is pending (after each request or frame is queued).
    virtual void ProcessPendingEvents() = 0;
    // Modal; returns the button chosen.
    virtual NoticeButton ShowNotice(const Notice& notice) = 0;

    // The plan has been replaced by a read; the windows show it anew.
    virtual void PlanDecoded() = 0;
    // The transfer has ended (after its last step); nothing more happens until the next start.
    virtual void TransferEnded(TransferOutcome outcome) = 0;
};

}  // namespace fw
