// Prints how long decoding, encoding and a plan file round trip take.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "image/codec.h"
#include "store/plan_file.h"

namespace {

// Runs f `calls` times back to back and returns the mean wall time per call in microseconds, loop
// overhead included; with `calls` at zero the division gives a non-finite result.
template <typename F>
double MicrosecondsPerCall(int calls, F f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        f();
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

}  // namespace

int main() {
    using namespace fw;
    ChannelPlan plan = StartupPlan();
    // Gives every one of the kChannelCount channels the same frequencies and tones, so the timings
    // cover a fully filled plan rather than whatever StartupPlan holds.
    for (int i = 0; i < kChannelCount; ++i) {
        plan.Channels[i].RxFrequency = "435.12500";
        plan.Channels[i].TxFrequency = "435.12500";
        plan.Channels[i].RxTone = "D754N";
        plan.Channels[i].TxTone = "67.0";
    }
    MemoryImage memory{};
    WriteImage image{};
    std::printf("EncodeImage: %.1f us\n", MicrosecondsPerCall(2000, [&] {
                    EncodeImage(plan, Language::Chinese, memory, image);
                }));
    // Puts the encoded bytes at the start of the memory image, so the decode below reads what the
    // encoder produced.
    std::copy(image.begin(), image.end(), memory.begin());
    std::printf("DecodeImage: %.1f us\n", MicrosecondsPerCall(2000, [&] {
                    // Each call decodes into a fresh copy of the plan, so the copy's cost is part
                    // of the figure.
                    ChannelPlan p = plan;
                    DecodeImage(memory, Language::Chinese, p);
                }));
    const std::string path =
        (std::filesystem::temp_directory_path() / "freqwriter-bench.qz").string();
    // Only 50 calls, since every save waits on fsync.
    std::printf("SavePlanFile (with fsync): %.1f us\n",
                MicrosecondsPerCall(50, [&] { SavePlanFile(plan, Language::Chinese, path); }));
    std::printf("LoadPlanFile: %.1f us\n", MicrosecondsPerCall(2000, [&] {
                    // The StartupPlan built for each load is part of the figure.
                    ChannelPlan p = StartupPlan();
                    LoadPlanFile(path, Language::Chinese, p);
                }));
    std::filesystem::remove(path);
}
