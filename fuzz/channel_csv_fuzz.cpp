// Any bytes as a CSV channel list: the import must not crash; when nothing is usable the plan
// stays exactly as it was; what it takes holds only texts the grid's entry rules would leave as
// they are; and the imported channels go out as a list and come back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "model/channel_plan.h"
#include "model/entry_rules.h"
#include "model/vocabulary.h"
#include "store/channel_csv.h"

namespace {

bool Settled(const fw::ChannelEntry& channel, fw::Language language) {
    if (fw::IsEmptyText(channel.RxFrequency))
        return true;
    const auto same = [](const fw::NormalisedText& entered, const std::string& text) {
        return entered.ok() && entered.text == text;
    };
    return same(fw::NormaliseFrequencyText(channel.RxFrequency), channel.RxFrequency) &&
           (channel.TxFrequency.empty() ||
            same(fw::NormaliseFrequencyText(channel.TxFrequency), channel.TxFrequency)) &&
           same(fw::NormaliseToneText(channel.RxTone, language), channel.RxTone) &&
           same(fw::NormaliseToneText(channel.TxTone, language), channel.TxTone) &&
           (!channel.TxFrequency.empty() || channel.TxTone == fw::NoToneText(language));
}

}  // namespace

// First byte: bit 0 the language in force, bit 1 --renumber; the rest is the list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0)
        return 0;
    const fw::Language language = fw::FuzzLanguage(bytes[0]);
    fw::ChannelCsvOptions options;
    options.renumber = (bytes[0] & 2) != 0;
    const std::string_view list(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    static const fw::ChannelPlan kStartup = fw::StartupPlan();
    fw::ChannelPlan plan = kStartup;
    const fw::ChannelCsvImport imported = fw::ImportChannelCsv(list, language, options, plan);
    FW_FUZZ_CHECK(!imported.report.empty());
    if (!imported.changedAnything()) {
        FW_FUZZ_CHECK(plan == kStartup);
        return 0;
    }
    FW_FUZZ_CHECK(plan.Dtmf == kStartup.Dtmf && plan.FeatureSets == kStartup.FeatureSets &&
                  plan.Titles == kStartup.Titles);
    for (const fw::ChannelEntry& channel : plan.Channels)
        FW_FUZZ_CHECK(Settled(channel, language));

    const fw::ChannelCsvExport exported = fw::ExportChannelCsv(plan, language);
    FW_FUZZ_CHECK(exported.report.empty());
    fw::ChannelPlan back = kStartup;
    fw::ImportChannelCsv(exported.text, language, {}, back);
    FW_FUZZ_CHECK(back == plan);
    return 0;
}
