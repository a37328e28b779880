#pragma once
// PrintConfirm: ends the preview, asks whether to print and prints the report. The question is
// asked through a callback, so the window program shows a message box and tests answer it.

#include <QString>
#include <functional>

#include "model/channel_plan.h"
#include "model/language.h"
#include "report/channel_report.h"

class QWidget;

namespace fw {

struct ConfirmQuestion {
    enum class Buttons { OkCancel, YesNo };
    QString text;
    QString caption;
    Buttons buttons;
};

// Returns true for OK / Yes.
using AskFunction = std::function<bool(const ConfirmQuestion&)>;

// The confirmation in the given language.
ConfirmQuestion PrintQuestion(Language language);

// Asks with a warning message box over `parent`.
AskFunction AskWithMessageBox(QWidget* parent);

// Runs `closePreview`, asks, and on OK / Yes prints the report of the plan.
PrintOutcome PrintConfirm(ChannelReport& report, const ChannelPlan& plan, Language language,
                          const AskFunction& ask, const std::function<void()>& closePreview);

}  // namespace fw
