// Any bytes as a .qz file: loading must not crash, a failed load must leave the plan exactly as
// it was, and a loaded plan saved and loaded again must settle after that one round.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "model/channel_plan.h"
#include "store/plan_file.h"

namespace {

fw::ChannelPlan Reload(const std::string& text, fw::Language language,
                       const fw::ChannelPlan& start) {
    fw::ChannelPlan plan = start;
    const fw::PlanFileResult result = fw::LoadPlanText(text, language, plan);
    FW_FUZZ_CHECK(result.ok());
    FW_FUZZ_CHECK(!result.converted);
    return plan;
}

}  // namespace

// First byte: bit 0 the language in force; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0)
        return 0;
    const fw::Language language = fw::FuzzLanguage(bytes[0]);
    const std::string_view file(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    static const fw::ChannelPlan kStartup = fw::StartupPlan();
    fw::ChannelPlan plan = kStartup;
    const fw::PlanFileResult result = fw::LoadPlanText(file, language, plan);
    if (!result.ok()) {
        FW_FUZZ_CHECK(plan == kStartup);
        FW_FUZZ_CHECK(!result.message.empty());
        return 0;
    }
    // The first save may turn empty cells into blanks and drop line breaks inside texts; from
    // then on the file and the plan stay as they are.
    const std::string first = fw::PlanFileText(plan, language);
    const fw::ChannelPlan once = Reload(first, language, plan);
    const std::string second = fw::PlanFileText(once, language);
    const fw::ChannelPlan twice = Reload(second, language, once);
    FW_FUZZ_CHECK(twice == once);
    FW_FUZZ_CHECK(fw::PlanFileText(twice, language) == second);
    return 0;
}
