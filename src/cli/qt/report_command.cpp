// freqwriter-cli report: the channel report of a plan file as a PDF.

#include <QGuiApplication>
#include <QString>
#include <memory>
#include <ostream>

#include "cli/command.h"
#include "model/channel_plan.h"
#include "model/vocabulary.h"
#include "report/report_channel_list.h"
#include "report/report_pdf.h"
#include "store/plan_file.h"

namespace fw::cli {
namespace {

struct ReportArgs {
    std::string plan;
    std::string output;
    bool english = false;
};

// Returns an error text, empty when the arguments are good.
std::string Parse(const std::vector<std::string>& args, ReportArgs& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--english") {
            out.english = true;
        } else if (a == "-o") {
            if (i + 1 >= args.size())
                return "-o needs a file name";
            out.output = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option '" + a + "'";
        } else if (out.plan.empty()) {
            out.plan = a;
        } else {
            return "more than one plan file given";
        }
    }
    if (out.plan.empty())
        return "no plan file given";
    if (out.output.empty())
        return "no output file given (-o REPORT.pdf)";
    return {};
}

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
    ReportArgs args;
    if (std::string error = Parse(ctx.args, args); !error.empty()) {
        ctx.err << "freqwriter-cli report: " << error << "\n";
        return kExitUsage;
    }
    const Language language = args.english ? Language::English : Language::Chinese;
    ChannelPlan plan = StartupPlan();
    if (args.english) {
        ResetPlan(plan, Language::English);
        plan.Titles = GridTitles(TitleSet::EnglishDialog);
    }
    const PlanFileResult loaded = LoadPlanFile(args.plan, language, plan);
    if (!loaded.ok()) {
        ctx.err << "freqwriter-cli report: " << loaded.message << "\n";
        return kExitUsage;
    }
    // The main window numbers its rows 1 to 16 whenever it is shown, so that is what it prints.
    for (int row = 1; row <= kChannelCount; ++row) {
        plan.Channels[row - 1].ChannelNumber = std::to_string(row);
    }
    const auto app = EnsureGuiApplication();
    const QString error = WriteReportPdf(plan, BuildReportChannelList(plan), language,
                                         QString::fromStdString(args.output));
    if (!error.isEmpty()) {
        ctx.err << "freqwriter-cli report: " << error.toStdString() << "\n";
        return kExitUsage;
    }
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
