// Whatever a radio (or line noise) sends, in whatever pieces and at whatever time: the clone
// transfer must not crash or write outside its images, must never send more than 16 read
// requests or 49 data frames after one handshake, no frame outside the written ranges, and
// nothing at all once the encoder has refused the plan; the toolbar always shows the transfer's
// own running state, and no supervision prompt opens on top of another.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz_check.h"
#include "link/clone_transfer.h"
#include "model/language_conversion.h"
#include "support/transfer_fakes.h"

namespace {

using fw::TransferDirection;
using fw::test::Bytes;

constexpr std::uint8_t kAck = 0x06;

// Checks every message as it goes out.
class CheckedPort : public fw::test::FakePort {
  public:
    explicit CheckedPort(const fw::test::FakeScheduler* clock) : FakePort(clock) {}

    bool silenced = false;  // the encoder refused the plan: nothing may follow

    bool WriteData(const std::uint8_t* data, std::size_t count) override {
        if (IsOpen() && count > 0)
            Check(std::basic_string_view<std::uint8_t>(data, count));
        return FakePort::WriteData(data, count);
    }
    void Restarted() { requests_ = frames_ = 0; }

  private:
    void Check(std::basic_string_view<std::uint8_t> m) {
        FW_FUZZ_CHECK(!silenced);
        if (m.size() == 7 && m[0] == 'P' && m[1] == 'R') {
            requests_ = frames_ = 0;
        } else if (m.size() == 4 && m[0] == 'R') {
            FW_FUZZ_CHECK(++requests_ <= 16);
            FW_FUZZ_CHECK(m[1] < 4 && m[2] % 0x40 == 0 && m[3] == 0x40);
        } else if ((m.size() == 20 || m.size() == 12) && m[0] == 'W') {
            FW_FUZZ_CHECK(++frames_ <= 49);
            const int address = m[1] * 0x100 + m[2];
            FW_FUZZ_CHECK(address < 0x340 && (address < 0x180 || address >= 0x1B8));
            FW_FUZZ_CHECK(m[3] == m.size() - 4);
        }
    }
    int requests_ = 0;
    int frames_ = 0;
};

struct Rig {
    fw::test::FakeScheduler clock;
    CheckedPort port{&clock};
    fw::test::ScriptedHost host;
    fw::ChannelPlan plan = fw::StartupPlan();
    std::unique_ptr<fw::CloneTransfer> transfer =
        std::make_unique<fw::CloneTransfer>(port, clock, host, plan);
};

class Player {
  public:
    Player(Rig& rig, const uint8_t* data, size_t size, TransferDirection direction)
        : rig_(rig), data_(data), size_(size), direction_(direction) {}

    void Start() {
        try {
            if (!rig_.port.IsOpen())
                rig_.port.OpenPort();
        } catch (const fw::ECommsError&) {
            return;
        }
        rig_.port.silenced = false;
        if (direction_ == TransferDirection::Read)
            rig_.transfer->StartRead();
        else
            rig_.transfer->StartWrite();
    }

    // One step of the script; false when the input is used up.
    bool Step() {
        if (pos_ >= size_)
            return false;
        const uint8_t op = Next();
        switch (op % 8) {
            case 0:
                Feed({kAck});
                break;
            case 1:
                Feed({'P'});
                break;
            case 2:
                Feed(Take(1 + Next() % 8, 'F'));
                break;
            case 3: {  // a block reply, whole or in two pieces
                Bytes block = Take(68, 'W');
                const size_t cut = Next() % 68;
                if (cut == 0) {
                    Feed(block);
                } else {
                    Feed(Bytes(block.begin(), block.begin() + cut));
                    Feed(Bytes(block.begin() + cut, block.end()));
                }
                break;
            }
            case 4:
                Feed(Take(1 + Next() % 100, -1));
                break;
            case 5:
                rig_.clock.Advance(std::chrono::milliseconds(Next() * 4));
                break;
            case 6:
                rig_.host.answers.push_back(Next() % 2 ? fw::NoticeButton::Retry
                                                       : fw::NoticeButton::Cancel);
                break;
            default:
                // A start from the dialog, rarely: most scripts should run one transfer long.
                if (op > 0xF0)
                    Start();
                break;
        }
        return true;
    }

    // While a modal notice is open, events keep arriving: play a few steps inside it.
    void DuringNotice(const fw::Notice& notice) {
        if (notice.id == fw::NoticeId::EncodeFailed)
            rig_.port.silenced = true;
        // A supervision prompt never opens on top of another.
        const bool prompt =
            notice.id == fw::NoticeId::CheckConnection || notice.id == fw::NoticeId::WrongPassword;
        if (prompt)
            FW_FUZZ_CHECK(!promptOpen_);
        if (depth_ > 0)
            return;
        ++depth_;
        promptOpen_ = prompt;
        const int steps = pos_ < size_ ? Next() % 4 : 0;
        for (int i = 0; i < steps && Step(); ++i) {
        }
        promptOpen_ = false;
        --depth_;
    }

  private:
    uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
    // `count` bytes of input; the first replaced by `first` when it is a byte value.
    Bytes Take(size_t count, int first) {
        Bytes bytes;
        for (size_t i = 0; i < count; ++i)
            bytes.push_back(Next());
        if (first >= 0)
            bytes[0] = static_cast<uint8_t>(first);
        return bytes;
    }
    void Feed(const Bytes& chunk) {
        const fw::WriteImage before = rig_.transfer->WriteImageBytes();
        const bool reading = rig_.transfer->Direction() == TransferDirection::Read;
        rig_.transfer->HandleChunk(chunk.data(), chunk.size());
        // A read must never spill into the write image beside the memory image.
        if (reading)
            FW_FUZZ_CHECK(rig_.transfer->WriteImageBytes() == before);
        const TransferDirection running = rig_.transfer->Running();
        FW_FUZZ_CHECK(rig_.host.readPressed == (running == TransferDirection::Read));
        FW_FUZZ_CHECK(rig_.host.writePressed == (running == TransferDirection::Write));
    }

    Rig& rig_;
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    int depth_ = 0;
    bool promptOpen_ = false;
    TransferDirection direction_;
};

}  // namespace

// First byte: bit 0 write instead of read, bit 1 English, bit 2 change the password, bit 3 a
// plan the encoder refuses. The rest is the script of what arrives and when.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t setup = bytes[0];
    Rig rig;
    rig.host.language = (setup & 2) != 0 ? fw::Language::English : fw::Language::Chinese;
    if (rig.host.language == fw::Language::English)
        fw::ConvertToEnglish(rig.plan, fw::ConversionVariant::Dialog);
    rig.host.readPassword = rig.host.writePassword = "123456";
    rig.host.newPassword = "654321";
    rig.host.changePassword = (setup & 4) != 0;
    if ((setup & 8) != 0) {
        rig.plan.Channels[3].RxFrequency = "145.12345";
        rig.plan.Channels[3].TxFrequency = "not a frequency";
    }
    const auto direction = (setup & 1) != 0 ? TransferDirection::Write : TransferDirection::Read;
    Player player(rig, bytes + 1, size - 1, direction);
    rig.host.duringNotice = [&player](const fw::Notice& n) { player.DuringNotice(n); };
    player.Start();
    while (player.Step()) {
    }
    // Whatever is still scheduled runs out, with nobody answering.
    rig.clock.Advance(std::chrono::milliseconds(5000));
    return 0;
}
