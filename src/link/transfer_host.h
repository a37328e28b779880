#pragma once
// What a clone transfer tells the program around it (TransferView: progress, the pressed
// toolbar buttons, enabling, messages) and what it asks of it (TransferQuestions: language,
// port name, passwords, the answer to a prompt). The transfer keeps its own state; the window
// program mirrors it in the real windows, the command-line tool and the tests supply their own.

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
    LineClosed,        // as GaveUp, after the line closed or the port failed while the radio
                       // was to answer the password
};

// The dialog fields a transfer sends: passwords as the character codes to send (at most 6).
struct TransferPasswords {
    std::string password;
    std::string newPassword;      // write only
    bool changePassword = false;  // write only: the radio takes `newPassword`
};

// What a transfer tells the program around it. The transfer decides; these only mirror its
// state in the windows (or print it), and nothing comes back.
class TransferView {
  public:
    virtual ~TransferView() = default;

    // The progress bar of the read (range 0 to 16) or write (0 to 50) dialog.
    virtual void ShowProgress(TransferDirection dialog, int position, int maximum) = 0;
    // The running transfer, shown as the pressed Read or Write toolbar button; None releases
    // both.
    virtual void ShowRunning(TransferDirection running) = 0;
    virtual void EnableMainWindow(bool enabled) = 0;
    // The enabling rules of the optional features dialog of the current language.
    virtual void ApplyEnablingRules() = 0;
    // Hides both transfer dialogs, then shows the given one again with the focus in its
    // password field (after a give-up).
    virtual void ReturnToDialog(TransferDirection dialog) = 0;
    virtual void BringTransferDialogToFront(TransferDirection dialog) = 0;
    // A modal message with one button; returns once it has been acknowledged. Events (late
    // replies, expiries) may run while it is open.
    virtual void ShowMessage(const Notice& notice) = 0;
    // The plan has been replaced by a read; the windows show it anew.
    virtual void PlanDecoded() = 0;
    // The transfer has ended (after its last step); nothing more happens until the next start.
    virtual void TransferEnded(TransferOutcome outcome) = 0;
};

// What a transfer asks of the program around it.
class TransferQuestions {
  public:
    virtual ~TransferQuestions() = default;

    virtual Language CurrentLanguage() const = 0;
    // The settings store's port name, given to the port before every reopen.
    virtual std::string PortName() const = 0;
    // The fields of the read or write dialog, read when the password message goes out.
    virtual TransferPasswords Passwords(TransferDirection dialog) const = 0;
    // A modal prompt with more than one button; returns the button chosen. Events may run
    // while it is open.
    virtual NoticeButton Ask(const Notice& prompt) = 0;
};

// Both sides in one object, for hosts that supply them together.
class TransferHost : public TransferView, public TransferQuestions {};

}  // namespace fw
