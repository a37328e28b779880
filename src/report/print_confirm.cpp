/*
 * Builds the print question in the language in force and runs the preview's print command. The
 * preview is closed, the question goes through a callback supplied by the caller, and only a
 * confirming answer prints the report.
 */
#include "report/print_confirm.h"

#include <QMessageBox>
#include <array>

namespace fw {
namespace {

struct QuestionText {
    const char* text;
    const char* caption;
    ConfirmQuestion::Buttons buttons;
};

// Index LanguageIndex.
constexpr std::array<QuestionText, 2> kQuestions{{
    {"确定要打印吗?", "提示", ConfirmQuestion::Buttons::OkCancel},
    {"Prepare TO Print?", "Warning", ConfirmQuestion::Buttons::YesNo},
}};

}  // namespace

ConfirmQuestion PrintQuestion(Language language) {
    const QuestionText& q = kQuestions[LanguageIndex(language)];
    return {QString::fromUtf8(q.text), QString::fromUtf8(q.caption), q.buttons};
}

AskFunction AskWithMessageBox(QWidget* parent) {
    return [parent](const ConfirmQuestion& question) {
        const bool okCancel = question.buttons == ConfirmQuestion::Buttons::OkCancel;
        // Ok/Cancel questions get those two buttons and Yes/No questions the other pair; either
        // way the first one confirms.
        const auto yes = okCancel ? QMessageBox::Ok : QMessageBox::Yes;
        const auto no = okCancel ? QMessageBox::Cancel : QMessageBox::No;
        QMessageBox box(QMessageBox::Warning, question.caption, question.text, yes | no, parent);
        box.setDefaultButton(yes);
        // Enter takes the default confirming button; any other answer reads as false.
        return box.exec() == yes;
    };
}

PrintOutcome PrintConfirm(ChannelReport& report, const ChannelPlan& plan, Language language,
                          const AskFunction& ask, const std::function<void()>& closePreview) {
    if (closePreview)
        closePreview();
    // A missing callback counts as a refusal and carries no message.
    if (!ask || !ask(PrintQuestion(language)))
        return {PrintOutcome::Status::Cancelled, {}};
    return report.Print(plan, language);
}

}  // namespace fw
