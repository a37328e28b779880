#pragma once
// Every modal message of the program goes through one MessageBoxes object, so that the answers
// can be scripted: tests install an answerer and never wait on a real modal box.
//
// Two families exist, following the interface language: a Chinese message box with its caption
// ("提示" for information, "错误" for errors), an icon and buttons; and an English message dialog
// whose caption names its type ("Warning", "Error", "Information", "Confirm").

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace fw {

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButton { None, Ok, Cancel, Yes, No, Retry, Abort, Ignore, Save, Discard };

struct MessageRequest {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Information;
    std::vector<MessageButton> buttons;              // in the order shown
    MessageButton escapeButton = MessageButton::Ok;  // the answer when the box is just closed
};

// Caption of a Chinese message box.
enum class BoxCaption { Hint, Error };

class MessageBoxes {
  public:
    using Answerer = std::function<MessageButton(const MessageRequest&)>;

    // Chinese message box: caption "提示" or "错误".
    MessageButton chineseBox(QWidget* parent, BoxCaption caption, const QString& text,
                             MessageIcon icon, std::vector<MessageButton> buttons);
    // English message dialog: caption from the dialog type.
    MessageButton englishDialog(QWidget* parent, MessageIcon type, const QString& text,
                                std::vector<MessageButton> buttons);
    // A failure no window handles itself: the application title as caption, an error icon, OK.
    void report(QWidget* parent, const QString& applicationTitle, const QString& text);

    MessageButton show(QWidget* parent, const MessageRequest& request);

    // With an answerer set, no box is shown: the answerer gives the answer.
    void setAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }
    // Rewrites every text before it is shown (the program's own additions in the interface
    // language).
    void setLocalizer(std::function<QString(const QString&)> localizer) {
        localizer_ = std::move(localizer);
    }

  private:
    Answerer answerer_;
    std::function<QString(const QString&)> localizer_;
};

}  // namespace fw
