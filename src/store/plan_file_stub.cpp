// Placeholder until plan files land.
#include "store/plan_file.h"

namespace fw {
// Both functions ignore the plan and language and always fail, quoting the path in a message that
// ends with a space; every remaining field is empty or false.
PlanFileResult SavePlanFile(const ChannelPlan&, Language, const std::string& path) {
    return {PlanFileResult::Status::CannotCreate, "Cannot create file \"" + path + "\". ", "", {},
            false, false};
}
PlanFileResult LoadPlanFile(const std::string& path, Language, ChannelPlan&) {
    return {PlanFileResult::Status::CannotOpen, "Cannot open file \"" + path + "\". ", "", {},
            false, false};
}
}  // namespace fw
