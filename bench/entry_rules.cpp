// How long a committed grid cell takes to validate: it runs on the main thread inside the
// handling of a keystroke, so it must stay far below a frame.
#include <chrono>
#include <cstdio>
#include <iterator>

#include "model/entry_rules.h"
#include "model/gbk.h"

int main() {
    using Clock = std::chrono::steady_clock;
    const struct {
        int column;
        const char* text;
    } edits[] = {
        {fw::kColRxFrequency, "145.123455"},
        {fw::kColTxFrequency, "438.9876543"},
        {fw::kColRxTone, "D23N"},
        {fw::kColTxTone, "67.05"},
        {fw::kColRxTone, "5555555N"},
        {fw::kColRxFrequency, "1.2.3"},
    };
    constexpr int kRounds = 200000;
    volatile size_t sink = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        for (const auto& e : edits) {
            fw::ChannelEntry row;
            row.RxFrequency = "145.50000";
            row[e.column] = e.text;
            fw::ValidateEditedCell(row, e.column, fw::Language::Chinese);
            sink = sink + row.TxTone.size();
        }
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    std::printf("ValidateEditedCell: %.0f ns per committed cell (%d cells)\n",
                ns / (kRounds * std::size(edits)), kRounds * static_cast<int>(std::size(edits)));
    return 0;
}
