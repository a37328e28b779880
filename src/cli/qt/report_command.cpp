// freqwriter-cli report: the channel report of a plan file as a PDF.

#include <QGuiApplication>
#include <QString>
#include <memory>
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "model/channel_plan.h"
#include "report/report_channel_list.h"
#include "report/report_pdf.h"

namespace fw::cli {
namespace {

// Fonts and painting need a GUI application; a report needs no display, so the offscreen
// platform is used unless the user chose one.
std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "freqwriter-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

int RunReport(CommandContext& ctx) {
    auto fail = [&ctx](const std::string& message) {
        ctx.err << "freqwriter-cli report: " << message << "\n";
        return kExitUsage;
    };
    const Arguments args = ParseArguments(ctx.args, {"-o"}, {"--english"}, {"-o"}, 1);
    if (!args.error.empty()) {
        return ArgumentError(ctx.err, "report", args.error);
    }

    // Loaded as Open loads it into the window of that language.
    PlanArgument loaded = LoadPlanArgument(args);
    if (!loaded.error.empty())
        return fail(loaded.error);
    ChannelPlan& plan = loaded.plan;
    const Language language = loaded.language;
    // The main window numbers its rows 1 to 16 whenever it is shown, so that is what it prints.
    for (int row = 1; row <= kChannelCount; ++row) {
        plan.Channels[row - 1].ChannelNumber = std::to_string(row);
    }

    const auto app = EnsureGuiApplication();
    const QString error = WriteReportPdf(plan, BuildReportChannelList(plan), language,
                                         QString::fromStdString(*args.Value("-o")));
    if (!error.isEmpty())
        return fail(error.toStdString());
    return kExitOk;
}

const CommandRegistration kRegistration{{
    "report",
    "report PLAN.qz -o REPORT.pdf [--english]",
    "print the channel table of a plan file to an A4 PDF",
    RunReport,
}};

}  // namespace
}  // namespace fw::cli
